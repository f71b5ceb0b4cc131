/*
 * Turns numbers, time spans and countdowns into text in a buffer the caller owns, so that only the
 * std::string overload makes a string of its own. A returned view points into that buffer and
 * holds only until the buffer is reused or goes away.
 */
#include "game/screens/NumberText.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

// snprintf reports the length it wanted, not the length it wrote: a cut text gives size - 1
// characters, a failure an empty view.
std::string_view viewOf(const NumberTextBuffer& out, int written) {
    if (written < 0) return {};
    size_t n = static_cast<size_t>(written);
    return {out.data(), n < out.size() ? n : out.size() - 1};
}

}  // namespace

// to_chars writes no terminator, so the result must be read by its length.
std::string_view decimalText(int64_t value, NumberTextBuffer& out) {
    auto [end, ec] = std::to_chars(out.data(), out.data() + out.size(), value);
    if (ec != std::errc{}) return {};
    return {out.data(), static_cast<size_t>(end - out.data())};
}

std::string_view generalNumberText(float value, NumberTextBuffer& out) {
    return viewOf(out, std::snprintf(out.data(), out.size(), "%.7g", static_cast<double>(value)));
}

std::string generalNumberText(float value) {
    NumberTextBuffer buf;
    return std::string(generalNumberText(value, buf));
}

// The day part appears only from one day up: 3725 gives "01:02:05", 90061 gives "1.01:01:01".
std::string_view elapsedTimeText(int64_t seconds, NumberTextBuffer& out) {
    // A negative span keeps its sign in front, as a time span prints it.
    const char* sign = seconds < 0 ? "-" : "";
    // Negated as unsigned, because the lowest int64_t has no positive counterpart.
    uint64_t s = seconds < 0 ? 0 - static_cast<uint64_t>(seconds) : static_cast<uint64_t>(seconds);
    uint64_t days = s / 86400, hours = s / 3600 % 24, minutes = s / 60 % 60, secs = s % 60;
    int written = days > 0 ? std::snprintf(out.data(), out.size(),
                                           "%s%" PRIu64 ".%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64, sign, days,
                                           hours, minutes, secs)
                           : std::snprintf(out.data(), out.size(), "%s%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64,
                                           sign, hours, minutes, secs);
    return viewOf(out, written);
}

// Unpadded, and hours wrap at 24: 36,610,000,000 ticks are 3661 seconds, "1:1:1".
std::string_view countdownText(int64_t ticks, NumberTextBuffer& out) {
    int64_t hours = ticks / (3600 * kTicksPerSecond) % 24;
    int64_t minutes = ticks / (60 * kTicksPerSecond) % 60;
    int64_t seconds = ticks / kTicksPerSecond % 60;
    return viewOf(out, std::snprintf(out.data(), out.size(), "%" PRId64 ":%" PRId64 ":%" PRId64, hours,
                                     minutes, seconds));
}

// Neither input may lie in out, since memcpy forbids overlap. When room runs short, text is cut
// before prefix.
std::string_view joinedText(std::string_view prefix, std::string_view text, NumberTextBuffer& out) {
    size_t room = out.size() - 1;
    size_t a = prefix.size() < room ? prefix.size() : room;
    size_t b = text.size() < room - a ? text.size() : room - a;
    std::memcpy(out.data(), prefix.data(), a);
    std::memcpy(out.data() + a, text.data(), b);
    out[a + b] = '\0';
    return {out.data(), a + b};
}
