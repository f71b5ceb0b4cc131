/*
 * Turns the words after `play` into a PlayOptions, going through them once from left to right.
 * Each value is checked by a small parser that writes its result only when the whole text is
 * valid, and the first bad word ends the parse with a message. Options that aren't given keep the
 * defaults already in the struct, and a repeated option overwrites the earlier one. After a
 * failure the struct may hold the options read before the bad word.
 */
#include "app/desktop/PlayOptions.h"

#include <cstdio>
#include <cstdlib>

#include "app/OptionValue.h"

namespace {

constexpr long kMinSide = 64;
constexpr long kMaxSide = 8192;
constexpr unsigned long long kMaxBenchFrames = 1000000;

/// A whole decimal number filling `text`.
bool wholeNumber(const std::string& text, unsigned long long& out) {
    // strtoull alone would accept a sign, leading spaces or trailing letters, so only digits get
    // through. Nine digits at most keep the value under 1000000000, which cannot overflow; leading
    // zeros count towards the nine.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9)
        return false;
    out = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned long long w = 0, h = 0;
    // The split is at the first `x`, so in "540x960x2" the height text is "960x2", which is
    // refused for its letter.
    if (!wholeNumber(text.substr(0, x), w) || !wholeNumber(text.substr(x + 1), h)) return false;
    if (w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

/// LEFT,TOP,RIGHT,BOTTOM, whole numbers each no more than a window's side.
bool parseInsets(const std::string& text, weave::SafeAreaInsets& out) {
    unsigned long long v[4] = {0, 0, 0, 0};
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        // The last number runs to the end of the text: a fifth value leaves a comma in it and
        // fails the digit check, and "0,47,0," fails on an empty last number.
        size_t end = i < 3 ? text.find(',', at) : text.size();
        if (end == std::string::npos) return false;
        if (!wholeNumber(text.substr(at, end - at), v[i]) || v[i] > static_cast<unsigned long long>(kMaxSide))
            return false;
        at = end + 1;
    }
    if (at != text.size() + 1) return false;
    out = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
           static_cast<float>(v[3])};
    return true;
}

}  // namespace

bool parsePlayOptions(const std::vector<std::string>& args, PlayOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) { return takeOptionValue(args, i, v, error); };
        std::string v;
        if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
            // An empty dataDir already means that no folder was named, so an explicit empty word
            // is refused instead of quietly selecting the default folder.
            if (out.dataDir.empty()) {
                error = "option --data-dir needs a folder, not an empty word";
                return false;
            }
        } else if (a == "--script") {
            if (!value(out.scriptFile)) return false;
            if (out.scriptFile.empty()) {
                error = "option --script needs a file, not an empty word";
                return false;
            }
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, out.width, out.height)) {
                error = "option --size takes WIDTHxHEIGHT, each from " + std::to_string(kMinSide) + " to " +
                        std::to_string(kMaxSide) + " (like 540x960), not '" + v + "'";
                return false;
            }
        } else if (a == "--safe-area") {
            if (!value(v)) return false;
            if (!parseInsets(v, out.safeArea)) {
                error =
                    "option --safe-area takes LEFT,TOP,RIGHT,BOTTOM in window units (like 0,47,0,34), not '" +
                    v + "'";
                return false;
            }
        } else if (a == "--bench-frames") {
            if (!value(v)) return false;
            unsigned long long n = 0;
            // Zero is refused because benchFrames uses it for normal play. The upper limit also
            // bounds the memory the benchmark reserves, one double per frame.
            if (!wholeNumber(v, n) || n < 1 || n > kMaxBenchFrames) {
                error = "option --bench-frames takes a whole number from 1 to " +
                        std::to_string(kMaxBenchFrames) + ", not '" + v + "'";
                return false;
            }
            out.benchFrames = n;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}
