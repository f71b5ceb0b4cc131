#include "engine/platform/ScreenshotQueue.h"

namespace weave {

void ScreenshotQueue::writeFrom(const FrameReader& read, const Warn& warn) {
    if (pending_.empty()) return;
    int w = 0, h = 0;
    const bool ok = read && read(pixels_, w, h) && w > 0 && h > 0;
    for (const std::string& path : pending_) {
        if (!ok) {
            warn("screenshot " + path + " not written: the frame could not be read back");
            continue;
        }
        if (!write_(path, w, h, pixels_.data())) warn("screenshot " + path + " could not be written");
    }
    pending_.clear();
}

}  // namespace weave
