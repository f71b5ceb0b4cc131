#include "engine/platform/ScreenshotQueue.h"

#include <filesystem>

#include "engine/platform/PngWriter.h"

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
        std::error_code ec;
        if (std::filesystem::path parent = std::filesystem::path(path).parent_path(); !parent.empty())
            std::filesystem::create_directories(parent, ec);
        if (!writePng(path, w, h, pixels_.data())) warn("screenshot " + path + " could not be written");
    }
    pending_.clear();
}

}  // namespace weave
