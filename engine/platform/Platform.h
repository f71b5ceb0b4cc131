#pragma once
// What the game asks of the machine it runs on. Each backend supplies one; the headless
// one (HeadlessPlatform) lets tests set every answer.

#include <cstdint>
#include <string>

namespace weave {

struct ShareRequest {
    std::string title;
    std::string subject;
    std::string text;
    std::string url;
    /// Path of an image file to attach, or empty.
    std::string filePath;
    /// App to share to directly; empty lets the user choose.
    std::string targetPackage;
};

/// A moment of the local clock.
struct LocalClock {
    /// 100-nanosecond ticks since 0001-01-01 00:00 UTC.
    int64_t utcTicks = 0;
    /// Offset of local time from UTC at that moment, in ticks.
    int64_t offsetTicks = 0;
};

/// The last tick of 9999-12-31, the calendar's end.
constexpr int64_t kLastClockTick = 3155378975999999999LL;

/// A moment given as seconds and nanoseconds since 1970 (as the system clock reads), in
/// 100 ns ticks since 0001-01-01, held to the calendar's range instead of wrapping.
int64_t clockTicksFromUnix(int64_t seconds, int64_t nanoseconds);

/// How far the interface keeps clear of each screen edge (a notch, a camera hole, rounded
/// corners, the home indicator), in screen pixels.
struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const SafeAreaInsets&) const = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    /// Folder for saved data (preferences, the screenshot); created on first use.
    virtual std::string persistentDataPath() = 0;
    virtual int screenWidth() = 0;
    virtual int screenHeight() = 0;
    /// The screen keeps covering everything; only the interface stays inside these.
    virtual SafeAreaInsets safeAreaInsets() { return {}; }
    /// Writes the current frame as a PNG. The capture may complete at the end of the frame.
    virtual void captureScreenshot(const std::string& path) = 0;
    /// Whether a regular file (a saved screenshot, say) stands at `path`. In a browser, which
    /// has no files, only the screenshot the page keeps under that name counts.
    virtual bool hasFile(const std::string& path);
    /// Opens an http or https address; anything else is refused with false.
    virtual bool openUrl(const std::string& url) = 0;
    /// Hands a request to the system's share sheet.
    virtual void share(const ShareRequest& request) = 0;
    virtual LocalClock now() = 0;
    /// Milliseconds since the device started (wraps like a 32-bit counter).
    virtual int32_t tickCount() = 0;
    virtual void setTargetFrameRate(int fps) = 0;
    virtual int targetFrameRate() = 0;

    // Phone and browser features; a platform without one keeps its default.
    /// Whether vibrate() can be felt here (a phone's browser).
    virtual bool canVibrate() { return false; }
    /// A short buzz.
    virtual void vibrate(int milliseconds) { (void)milliseconds; }
    /// Whether the player asked the system for less motion (a browser's prefers-reduced-motion).
    virtual bool prefersReducedMotion() { return false; }
    /// Whether keys steer too (the arrow keys and A/D of a desktop keyboard).
    virtual bool hasSteeringKeys() { return false; }
    /// Whether the system would install the game now if asked (a browser's install offer).
    virtual bool canOfferInstall() { return false; }
    /// Shows the system's install prompt; the offer is spent whatever the answer.
    virtual void offerInstall() {}
    /// Whether there is a privacy panel to open again (a browser page whose ads asked for
    /// consent).
    virtual bool hasPrivacyChoices() { return false; }
    /// Opens that panel over the game.
    virtual void openPrivacyChoices() {}

    /// Whether `url` may be opened: http or https with a host, no control characters.
    static bool isWebAddress(const std::string& url);
};

}  // namespace weave
