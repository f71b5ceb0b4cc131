/*
 * Empties the lists and strings of a recording and lowers its two run flags, leaving the other
 * plain values as they were.
 */
#include "engine/core/RunRecording.h"

namespace weave {

void RunRecording::clear() {
    scene.clear();
    carriedEvents.clear();
    prefs.clear();
    extras.clear();
    frames.clear();
    marks.clear();
    moves.clear();
    events.clear();
    seeds.clear();
    clicks.clear();
    complete = false;
    startPaused = false;
}

}  // namespace weave
