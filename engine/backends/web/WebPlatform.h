#pragma once
// The platform of the browser build. There is no file system: the preference store is in
// local storage and the screenshot is kept by the page (a PNG the browser encodes, under the
// path the game names); the screen is the canvas's framebuffer, and the clock, web
// addresses and the share sheet are the page's.
//
// Screenshots are queued during the frame and handed over by finishFrame(), which the backend
// calls at the end of the frame (ScreenshotQueue), as on the desktop.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/ScreenshotQueue.h"

namespace weave {

class Log;

class WebPlatform : public Platform {
public:
    using FrameReader = ScreenshotQueue::FrameReader;

    std::string persistentDataPath() override;
    int screenWidth() override { return width_; }
    int screenHeight() override { return height_; }
    SafeAreaInsets safeAreaInsets() override { return safeArea_; }
    void captureScreenshot(const std::string& path) override;
    bool hasFile(const std::string& path) override;
    bool openUrl(const std::string& url) override;
    void share(const ShareRequest& request) override;
    LocalClock now() override;
    int32_t tickCount() override;
    void setTargetFrameRate(int fps) override { frameRate_ = fps; }
    int targetFrameRate() override { return frameRate_; }
    bool canVibrate() override;
    bool prefersReducedMotion() override;
    void vibrate(int milliseconds) override;
    bool canOfferInstall() override;
    void offerInstall() override;
    bool hasPrivacyChoices() override;
    void openPrivacyChoices() override;

    /// Backend side: the framebuffer's size in device pixels.
    void setScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    /// Backend side: the page's safe-area insets in device pixels.
    void setSafeAreaInsets(SafeAreaInsets pixels) { safeArea_ = pixels; }
    /// Lines go to this log from now on.
    void attachLog(Log& log) { log_ = &log; }
    /// At the end of the frame: writes the queued screenshots from `read`.
    void finishFrame(const FrameReader& read);
    bool hasPendingScreenshots() const { return !screenshots_.empty(); }

private:
    int width_ = 1, height_ = 1;
    SafeAreaInsets safeArea_{};
    int frameRate_ = -1;
    Log* log_ = nullptr;
    ScreenshotQueue screenshots_{keepInPage};

    static bool keepInPage(const std::string& path, int width, int height, const uint8_t* rgba);
};

}  // namespace weave
