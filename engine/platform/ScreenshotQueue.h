#pragma once
// Screenshots of a windowed backend. A screenshot is asked for during the frame but can
// only be read once the frame is drawn: request() queues the path, and the backend calls
// writeFrom() at the end of the frame, which reads the drawing back once and writes every
// queued PNG (its folder made first). Failures go to the log; the game is never told.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace weave {

class ScreenshotQueue {
public:
    /// Reads the drawn frame: 8-bit RGBA, rows top first; false when it cannot.
    using FrameReader = std::function<bool(std::vector<uint8_t>& rgba, int& width, int& height)>;
    /// Where failures are reported.
    using Warn = std::function<void(const std::string&)>;

    void request(const std::string& path) { pending_.push_back(path); }
    bool empty() const { return pending_.empty(); }
    /// Writes every queued screenshot from one read of the frame.
    void writeFrom(const FrameReader& read, const Warn& warn);

private:
    std::vector<std::string> pending_;
    std::vector<uint8_t> pixels_;
};

}  // namespace weave
