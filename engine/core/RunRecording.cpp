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

size_t RunRecording::memoryBytes() const {
    return frames.capacity() * sizeof(float) + marks.capacity() * sizeof(Mark) +
           moves.capacity() * sizeof(Move) +
           (events.capacity() + carriedEvents.capacity()) * sizeof(Input::Event) +
           seeds.capacity() * sizeof(int32_t) + extras.capacity() * sizeof(double) + prefs.capacity() +
           scene.capacity();
}

}  // namespace weave
