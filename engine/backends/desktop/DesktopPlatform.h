#pragma once
// The platform of the desktop window.
//
// Screenshots are queued during the frame and written by finishFrame(), which the backend
// calls at the end of the frame (ScreenshotQueue). Web addresses open with xdg-open,
// started directly with the address as its one argument (no shell sees it); the children are
// reaped at the end of later frames, without waiting for them.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/ScreenshotQueue.h"

struct GLFWwindow;

namespace weave {

class Log;

class DesktopPlatform : public Platform {
public:
    using FrameReader = ScreenshotQueue::FrameReader;
    /// Looks up an environment variable; null when unset.
    using EnvLookup = std::function<const char*(const char* name)>;

    /// `window` gives the clipboard; it may be null (no clipboard).
    DesktopPlatform(GLFWwindow* window, std::string dataDir);
    ~DesktopPlatform() override;

    /// Where saved data lives: `flag` (--data-dir) when given, else WEAVE_DATA_DIR, else
    /// $XDG_DATA_HOME/weave (an absolute XDG_DATA_HOME only, as its rules say), else
    /// $HOME/.local/share/weave. Empty when none of them gives a folder.
    static std::string resolveDataDirectory(const std::string& flag, const EnvLookup& env);
    /// The local clock at a moment given as the system clock reads it (seconds and
    /// nanoseconds since 1970), with the zone's offset in force at that moment. Read so, not
    /// as 64-bit nanoseconds, it holds from 1970 to 9999 without wrapping.
    static LocalClock clockAt(int64_t unixSeconds, int64_t nanoseconds = 0);
    /// What a share request puts on the clipboard: its text, then its address on a line of
    /// its own unless the text already holds it.
    static std::string clipboardText(const ShareRequest& request);

    std::string persistentDataPath() override;
    int screenWidth() override { return width_; }
    int screenHeight() override { return height_; }
    SafeAreaInsets safeAreaInsets() override { return safeArea_; }
    void captureScreenshot(const std::string& path) override;
    bool openUrl(const std::string& url) override;
    void share(const ShareRequest& request) override;
    LocalClock now() override;
    int32_t tickCount() override;
    void setTargetFrameRate(int fps) override { targetFps_ = fps; }
    int targetFrameRate() override { return targetFps_; }
    bool hasSteeringKeys() override { return true; }

    // Backend side.
    /// The window that gives the clipboard, for a platform made before it.
    void setWindow(GLFWwindow* window) { window_ = window; }
    /// Framebuffer size in pixels.
    void setScreenSize(int width, int height);
    /// Insets in framebuffer pixels (a desktop window has none; tests set them).
    void setSafeAreaInsets(SafeAreaInsets pixels) { safeArea_ = pixels; }
    /// Lines go to this log from now on (standard error until then).
    void attachLog(Log& log) { log_ = &log; }
    /// After the frame's draw: writes the queued screenshots and reaps finished children.
    void finishFrame(const FrameReader& readFrame);
    bool hasPendingScreenshots() const { return !screenshots_.empty(); }

private:
    void info(const std::string& text);
    void warning(const std::string& text);
    void reapChildren();

    GLFWwindow* window_;
    std::string dataDir_;
    Log* log_ = nullptr;
    int width_ = 0, height_ = 0;
    SafeAreaInsets safeArea_{};
    int targetFps_ = -1;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    ScreenshotQueue screenshots_{writePng};
    std::vector<pid_t> children_;
};

}  // namespace weave
