#include "engine/core/RunRecording.h"

namespace weave {

void RunRecording::clear() {
    scene.clear();
    carriedEvents.clear();
    prefs.clear();
    extras.clear();
    frames.clear();
    events.clear();
    seeds.clear();
    clicks.clear();
    complete = false;
}

size_t RunRecording::memoryBytes() const {
    return frames.capacity() * sizeof(Frame) +
           (events.capacity() + carriedEvents.capacity()) * sizeof(Input::Event) +
           seeds.capacity() * sizeof(int32_t) + extras.capacity() * sizeof(double) + prefs.capacity() +
           scene.capacity();
}

}  // namespace weave
