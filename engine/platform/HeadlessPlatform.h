#pragma once
// The platform of tests and the simulator: every answer is a field to set, and every
// request is recorded. Its clock only moves when told to.

#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace weave {

class HeadlessPlatform : public Platform {
public:
    /// An empty `dataDir` means a fresh temporary folder, removed with the platform.
    explicit HeadlessPlatform(std::string dataDir = "");
    ~HeadlessPlatform() override;

    std::string persistentDataPath() override;
    int screenWidth() override { return width; }
    int screenHeight() override { return height; }
    SafeAreaInsets safeAreaInsets() override { return safeArea; }
    void captureScreenshot(const std::string& path) override;
    bool openUrl(const std::string& url) override;
    void share(const ShareRequest& request) override { shares.push_back(request); }
    LocalClock now() override { return clock; }
    int32_t tickCount() override { return ticks; }
    void setTargetFrameRate(int fps) override { frameRate = fps; }
    int targetFrameRate() override { return frameRate; }
    bool canVibrate() override { return vibrates; }
    void vibrate(int milliseconds) override {
        ++vibrations;
        lastVibration = milliseconds;
    }
    bool prefersReducedMotion() override { return reducedMotion; }
    bool hasSteeringKeys() override { return steeringKeys; }
    bool canOfferInstall() override { return installOffered; }
    void offerInstall() override {
        ++installPrompts;
        installOffered = false;
    }
    bool hasPrivacyChoices() override { return privacyChoices; }
    void openPrivacyChoices() override { ++privacyOpened; }

    int width = 1080;
    int height = 1920;
    SafeAreaInsets safeArea{};
    LocalClock clock{};
    int32_t ticks = 0;
    int frameRate = -1;
    std::vector<std::string> openedUrls;
    std::vector<ShareRequest> shares;
    /// captureScreenshot() calls, and the last one's path (counted, not listed, so that a
    /// long soak's game overs allocate nothing for them).
    int screenshotCount = 0;
    std::string lastScreenshot;
    bool vibrates = true;
    /// What prefersReducedMotion() answers.
    bool reducedMotion = false;
    /// vibrate() calls, and the last one's length in milliseconds (counted, not listed, so
    /// that a long soak allocates nothing for them).
    int vibrations = 0;
    int lastVibration = 0;
    bool steeringKeys = false;
    bool installOffered = false;
    int installPrompts = 0;
    bool privacyChoices = false;
    int privacyOpened = 0;
    /// Written by captureScreenshot: a small valid PNG of this size, one colour.
    int screenshotWidth = 4, screenshotHeight = 4;

private:
    std::string dataDir_;
    bool ownsDir_ = false;
    /// The plain image's pixels, kept between screenshots.
    std::vector<uint8_t> pixels_;
};

}  // namespace weave
