/*
 * Keeps paths in slots reused between frames, so queued_ and not the vector's size says how many
 * wait. writeFrom() resets the count even when the read or a write fails, so no path is tried
 * twice.
 */
#include "engine/platform/ScreenshotQueue.h"

namespace weave {

void ScreenshotQueue::request(const std::string& path) {
    if (queued_ < pending_.size())
        pending_[queued_] = path;
    else
        pending_.push_back(path);
    ++queued_;
}

void ScreenshotQueue::writeFrom(const FrameReader& read, const Warn& warn) {
    if (queued_ == 0) return;
    int w = 0, h = 0;
    const bool ok = read && read(pixels_, w, h) && w > 0 && h > 0;
    for (size_t i = 0; i < queued_; ++i) {
        const std::string& path = pending_[i];
        if (!ok) {
            warn("screenshot " + path + " not written: the frame could not be read back");
            continue;
        }
        if (!write_(path, w, h, pixels_.data())) warn("screenshot " + path + " could not be written");
    }
    queued_ = 0;
}

}  // namespace weave
