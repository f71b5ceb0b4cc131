/*
 * Converts system clock readings into calendar ticks held to a fixed range, and gives the Platform
 * answers that need no backend: a file check and a web address filter.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/Files.h"

namespace weave {

int64_t clockTicksFromUnix(int64_t seconds, int64_t nanoseconds) {
    constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
    constexpr int64_t kTicksPerSecond = 10000000;
    constexpr int64_t kFirstSecond = -kUnixEpochTicks / kTicksPerSecond;
    constexpr int64_t kLastSecond = (kLastClockTick - kUnixEpochTicks) / kTicksPerSecond;
    // Whole seconds first, so that no product can overflow; the fraction is below one.
    seconds += nanoseconds / 1000000000;
    nanoseconds %= 1000000000;
    // Division truncates toward zero, so a negative remainder borrows a second: (0, -1) becomes
    // (-1, 999999999), which ends one tick before the 1970 epoch.
    if (nanoseconds < 0) {
        nanoseconds += 1000000000;
        --seconds;
    }
    if (seconds < kFirstSecond) return 0;
    if (seconds > kLastSecond) return kLastClockTick;
    return kUnixEpochTicks + seconds * kTicksPerSecond + nanoseconds / 100;
}

bool Platform::hasFile(const std::string& path) { return isRegularFile(path); }

bool Platform::isWebAddress(const std::string& url) {
    auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
    size_t hostStart;
    if (startsWith("https://"))
        hostStart = 8;
    else if (startsWith("http://"))
        hostStart = 7;
    else
        return false;
    // Refuses an empty host: either the text ends right after the scheme, or a third slash stands
    // where the host should begin.
    if (url.size() <= hostStart || url[hostStart] == '/') return false;
    for (unsigned char ch : url)
        if (ch < 0x21 || ch == 0x7f) return false;  // spaces and control characters
    return true;
}

}  // namespace weave
