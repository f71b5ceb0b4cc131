#include "engine/backends/web/WebPlatform.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/backends/web/WebBridge.h"
#include "engine/core/Log.h"

namespace weave {

namespace {
constexpr int64_t kTicksPerMinute = 600000000;
constexpr const char* kDataDir = "/weave";
}  // namespace

// The folder only names things: nothing under it is a file.
std::string WebPlatform::persistentDataPath() { return kDataDir; }

// --- screenshot ------------------------------------------------------------------------------

void WebPlatform::captureScreenshot(const std::string& path) { screenshots_.request(path); }

bool WebPlatform::keepInPage(const std::string& path, int width, int height, const uint8_t* rgba) {
    return weave_keep_screenshot(path.c_str(), width, height, rgba) != 0;
}

bool WebPlatform::hasFile(const std::string& path) { return weave_has_screenshot(path.c_str()) != 0; }

void WebPlatform::finishFrame(const FrameReader& read) {
    screenshots_.writeFrom(read, [this](const std::string& text) {
        if (log_) log_->warning(text);
    });
}

// --- addresses and sharing -------------------------------------------------------------------

bool WebPlatform::openUrl(const std::string& url) {
    if (!isWebAddress(url)) return false;
    weave_open_url(url.c_str());
    return true;
}

void WebPlatform::share(const ShareRequest& request) {
    // The Web Share API's title is what mail takes as the subject; the chooser title that
    // Android's sheet shows has no counterpart there.
    const std::string& title = request.subject.empty() ? request.title : request.subject;
    std::string url = isWebAddress(request.url) ? request.url : "";
    weave_share(title.c_str(), request.text.c_str(), url.c_str(), request.filePath.c_str());
}

// --- clock -----------------------------------------------------------------------------------

LocalClock WebPlatform::now() {
    double utcMs = 0, offsetMin = 0;
    weave_clock(&utcMs, &offsetMin);
    LocalClock clock;
    // Seconds and the fraction apart, held to the calendar's range, as on desktop.
    const double limit = 4e14;  // milliseconds, beyond year 9999 either way
    utcMs = std::isfinite(utcMs) ? std::clamp(utcMs, -limit, limit) : 0;
    const double seconds = std::floor(utcMs / 1000);
    clock.utcTicks = clockTicksFromUnix(static_cast<int64_t>(seconds),
                                        static_cast<int64_t>(std::llround((utcMs - seconds * 1000) * 1e6)));
    clock.offsetTicks = static_cast<int64_t>(std::llround(offsetMin)) * kTicksPerMinute;
    return clock;
}

int32_t WebPlatform::tickCount() {
    // Milliseconds since the page started, wrapping as a 32-bit counter does.
    auto ms = static_cast<uint64_t>(emscripten_get_now());
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

bool WebPlatform::canVibrate() { return weave_can_vibrate(); }

bool WebPlatform::prefersReducedMotion() { return weave_prefers_reduced_motion(); }

void WebPlatform::vibrate(int milliseconds) { weave_vibrate(milliseconds); }

bool WebPlatform::canOfferInstall() { return weave_install_offered(); }

void WebPlatform::offerInstall() { weave_install_prompt(); }

bool WebPlatform::hasPrivacyChoices() { return weave_privacy_offered(); }

void WebPlatform::openPrivacyChoices() { weave_privacy_open(); }

}  // namespace weave
