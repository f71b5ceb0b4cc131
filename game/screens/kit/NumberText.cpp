/*
 * Turns integers, floats, time spans and tick counts into text inside a buffer the caller
 * supplies, and returns views into it. A float is first expanded by exactDigits with big-integer
 * arithmetic, then generalNumberText rounds those digits and picks fixed or exponent form. A view
 * holds good only until its buffer is written again or goes away.
 */
#include "game/screens/kit/NumberText.h"

#include <charconv>
#include <cstring>

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

/// The exact decimal digits of a positive float, most significant first: the value is
/// digits × 10^-shift. A float is m·2^e with m < 2^24, so the digits are those of m·2^e, or
/// of m·5^-e shifted -e places when e < 0: at most 112 of them.
struct ExactDigits {
    char digits[120];
    int count = 0;
    int shift = 0;
};

ExactDigits exactDigits(uint32_t m, int e) {
    // Each zero bit dropped saves a factor of 5 below: 1.0 comes in as 0x800000·2^-23 and shrinks
    // to 1·2^0, so its digits are just "1".
    while (e < 0 && (m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    // Base 10^9 limbs, least significant first; 13 hold 5^149·2^24.
    constexpr uint32_t kLimb = 1'000'000'000;
    uint32_t limbs[14] = {m};
    int used = 1;
    // Every factor passed in is below 10^9, so the carry out of the top limb fits in one new limb.
    auto multiply = [&](uint32_t factor) {
        uint64_t carry = 0;
        for (int i = 0; i < used; ++i) {
            uint64_t t = uint64_t{limbs[i]} * factor + carry;
            limbs[i] = static_cast<uint32_t>(t % kLimb);
            carry = t / kLimb;
        }
        if (carry) limbs[used++] = static_cast<uint32_t>(carry);
    };
    ExactDigits d;
    if (e < 0) d.shift = -e;
    for (; e >= 29; e -= 29) multiply(uint32_t{1} << 29);
    if (e > 0) multiply(uint32_t{1} << e);
    for (; e <= -12; e += 12) multiply(244'140'625);  // 5^12
    if (e < 0) {
        uint32_t five = 1;
        for (; e < 0; ++e) five *= 5;
        multiply(five);
    }
    // The top limb prints without leading zeros, but each lower one must fill nine places: limbs
    // {5, 1} give "1000000005", not "15".
    char* at = std::to_chars(d.digits, d.digits + 10, limbs[used - 1]).ptr;
    for (int i = used - 2; i >= 0; --i, at += 9)
        for (int k = 8, v = static_cast<int>(limbs[i]); k >= 0; --k, v /= 10)
            at[k] = static_cast<char>('0' + v % 10);
    d.count = static_cast<int>(at - d.digits);
    return d;
}

/// Writes 0 to 99 as two digits.
char* twoDigits(char* at, uint64_t v) {
    at[0] = static_cast<char>('0' + v / 10);
    at[1] = static_cast<char>('0' + v % 10);
    return at + 2;
}

}  // namespace

// No closing zero is written, so go by the view's length; a number that does not fit gives an
// empty view.
std::string_view decimalText(int64_t value, NumberTextBuffer& out) {
    auto [end, ec] = std::to_chars(out.data(), out.data() + out.size(), value);
    if (ec != std::errc{}) return {};
    return {out.data(), static_cast<size_t>(end - out.data())};
}

std::string_view generalNumberText(float value, NumberTextBuffer& out) {
    // What "%.7g" prints, without printf (its floating-point code is a few KB of the web build):
    // the float's exact digits rounded half to even at the seventh, as the C library does.
    constexpr int kPrecision = 7;
    uint32_t bits;  // the web build's library has no std::bit_cast
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t biased = bits >> 23 & 0xff, fraction = bits & 0x7fffff;
    char* at = out.data();
    // Taken from the sign bit, so minus zero prints as "-0".
    if (bits >> 31) *at++ = '-';
    auto finish = [&] {
        *at = '\0';
        return std::string_view(out.data(), static_cast<size_t>(at - out.data()));
    };
    auto put = [&](const char* text) {
        for (; *text; ++text) *at++ = *text;
    };
    if (biased == 0xff) {
        put(fraction ? "nan" : "inf");
        return finish();
    }
    if (biased == 0 && fraction == 0) {
        put("0");
        return finish();
    }
    // A normal float gets its implied top bit back, and 150 is the bias 127 plus 23 fraction bits;
    // a subnormal has no such bit and a fixed exponent.
    ExactDigits d = biased ? exactDigits(fraction | 0x800000, static_cast<int>(biased) - 150)
                           : exactDigits(fraction, -149);
    // The power of ten of the first digit: 1.5 is "15" with shift 1, which gives 0.
    int exponent = d.count - 1 - d.shift;
    char* digit = d.digits;
    if (d.count > kPrecision) {
        const char next = digit[kPrecision];
        bool beyond = false;
        for (int i = kPrecision + 1; i < d.count && !beyond; ++i) beyond = digit[i] != '0';
        const bool odd = (digit[kPrecision - 1] - '0') & 1;
        // An exact tie goes up only from an odd seventh digit: 10000005 gives 1e+07, but 10000015
        // gives 1.000002e+07.
        if (next > '5' || (next == '5' && (beyond || odd))) {
            int i = kPrecision - 1;
            for (; i >= 0 && digit[i] == '9'; --i) digit[i] = '0';
            if (i >= 0) {
                ++digit[i];
            } else {
                // All seven digits were nines and are zeros now: 0.01f is really 0.00999999977...,
                // and becomes 1000000 with exponent -2.
                digit[0] = '1';
                ++exponent;
            }
        }
        d.count = kPrecision;
    }
    int kept = d.count;
    while (kept > 1 && digit[kept - 1] == '0') --kept;

    // This must follow the rounding: 0.0001f lies just under 1e-4, and only its rounded exponent
    // of -4 keeps it in fixed form.
    if (exponent < -4 || exponent >= kPrecision) {
        *at++ = digit[0];
        if (kept > 1) {
            *at++ = '.';
            for (int i = 1; i < kept; ++i) *at++ = digit[i];
        }
        *at++ = 'e';
        *at++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) *at++ = '0';
        at = std::to_chars(at, out.data() + out.size(), magnitude).ptr;
    } else if (exponent >= 0) {
        // Puts back zeros trimmed before the point: 100 keeps one digit and pads two.
        for (int i = 0; i <= exponent; ++i) *at++ = i < kept ? digit[i] : '0';
        if (kept > exponent + 1) {
            *at++ = '.';
            for (int i = exponent + 1; i < kept; ++i) *at++ = digit[i];
        }
    } else {
        *at++ = '0';
        *at++ = '.';
        for (int i = -1; i > exponent; --i) *at++ = '0';
        for (int i = 0; i < kept; ++i) *at++ = digit[i];
    }
    return finish();
}

std::string generalNumberText(float value) {
    NumberTextBuffer buf;
    // Copied out, since the view points into the local buffer.
    return std::string(generalNumberText(value, buf));
}

// Days appear only when there are some: 93784 seconds give "1.02:03:04". The magnitude is taken
// unsigned, so the lowest int64 negates without overflow.
std::string_view elapsedTimeText(int64_t seconds, NumberTextBuffer& out) {
    // A negative span keeps its sign in front, as a time span prints it.
    uint64_t s = seconds < 0 ? 0 - static_cast<uint64_t>(seconds) : static_cast<uint64_t>(seconds);
    uint64_t days = s / 86400;
    char* at = out.data();
    char* end = out.data() + out.size();
    if (seconds < 0) *at++ = '-';
    if (days > 0) {
        at = std::to_chars(at, end, days).ptr;
        *at++ = '.';
    }
    at = twoDigits(at, s / 3600 % 24);
    *at++ = ':';
    at = twoDigits(at, s / 60 % 60);
    *at++ = ':';
    at = twoDigits(at, s % 60);
    *at = '\0';
    return {out.data(), static_cast<size_t>(at - out.data())};
}

std::string_view countdownText(int64_t ticks, NumberTextBuffer& out) {
    // Whole days are dropped and nothing is padded: 37'230'000'000 ticks, or 3723 seconds, give
    // "1:2:3".
    const int64_t parts[] = {ticks / (3600 * kTicksPerSecond) % 24, ticks / (60 * kTicksPerSecond) % 60,
                             ticks / kTicksPerSecond % 60};
    char* at = out.data();
    char* end = out.data() + out.size();
    for (int64_t part : parts) {
        if (at != out.data()) *at++ = ':';
        at = std::to_chars(at, end, part).ptr;
    }
    *at = '\0';
    return {out.data(), static_cast<size_t>(at - out.data())};
}

std::string_view joinedText(std::string_view prefix, std::string_view text, NumberTextBuffer& out) {
    // One byte is held back for the closing zero. The prefix takes room first and the text is cut
    // to what remains. Neither may lie inside `out`, as memcpy allows no overlap.
    size_t room = out.size() - 1;
    size_t a = prefix.size() < room ? prefix.size() : room;
    size_t b = text.size() < room - a ? text.size() : room - a;
    std::memcpy(out.data(), prefix.data(), a);
    std::memcpy(out.data() + a, text.data(), b);
    out[a + b] = '\0';
    return {out.data(), a + b};
}
