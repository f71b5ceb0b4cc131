#pragma once
// Screenshots of a windowed backend. A screenshot is asked for during the frame but can
// only be read once the frame is drawn: request() queues the path, and the backend calls
// writeFrom() at the end of the frame, which reads the drawing back once and hands every
// queued path to the writer (a PNG file on the desktop; the page keeps its own copy on the
// web). Failures go to the log; the game is never told.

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
    /// Stores 8-bit RGBA pixels, rows top first, under `path`; false on failure.
    using Writer = bool (*)(const std::string& path, int width, int height, const uint8_t* rgba);

    explicit ScreenshotQueue(Writer write) : write_(write) {}

    void request(const std::string& path);
    bool empty() const { return queued_ == 0; }
    /// Writes every queued screenshot from one read of the frame.
    void writeFrom(const FrameReader& read, const Warn& warn);

private:
    Writer write_;
    /// The first `queued_` are waiting; the rest keep their memory for later requests, so
    /// that a game over's screenshot reuses the last one's.
    std::vector<std::string> pending_;
    size_t queued_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace weave
