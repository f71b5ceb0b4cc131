#pragma once
// The platform of the browser build. Saved data lives in the page's in-memory file system
// (only the screenshot; the preference store is in local storage), the screen is the
// canvas's framebuffer, and the clock, web addresses and the share sheet are the page's.
//
// A screenshot is asked for during the frame and taken at the end of its draw, from what the
// renderer drew: the backend calls takePendingScreenshots() after drawing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace weave {

class WebPlatform : public Platform {
public:
    /// Reads the drawn frame as RGBA rows, top row first; false when it cannot.
    using FrameReader = std::function<bool(std::vector<uint8_t>& rgba, int& width, int& height)>;

    std::string persistentDataPath() override;
    int screenWidth() override { return width_; }
    int screenHeight() override { return height_; }
    SafeAreaInsets safeAreaInsets() override { return safeArea_; }
    void captureScreenshot(const std::string& path) override;
    bool openUrl(const std::string& url) override;
    void share(const ShareRequest& request) override;
    LocalClock now() override;
    int32_t tickCount() override;
    void setTargetFrameRate(int fps) override { frameRate_ = fps; }
    int targetFrameRate() override { return frameRate_; }
    bool canVibrate() override;
    void vibrate(int milliseconds) override;
    bool canOfferInstall() override;
    void offerInstall() override;

    /// Backend side: the framebuffer's size in device pixels.
    void setScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    /// Backend side: the page's safe-area insets in device pixels.
    void setSafeAreaInsets(SafeAreaInsets pixels) { safeArea_ = pixels; }
    /// Writes every screenshot asked for since the last call, from `read`.
    void takePendingScreenshots(const FrameReader& read);
    bool hasPendingScreenshots() const { return !pendingScreenshots_.empty(); }

private:
    int width_ = 1, height_ = 1;
    SafeAreaInsets safeArea_{};
    int frameRate_ = -1;
    std::vector<std::string> pendingScreenshots_;
    std::vector<uint8_t> pixels_;
};

}  // namespace weave
