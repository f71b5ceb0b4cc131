#pragma once
// How the screens write numbers. Each form writes into a caller's fixed buffer and returns
// a view of it, so that a per-frame refresh can compare with the label's text and only
// assign when it changed, without allocating.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// Room for any text made here (the longest is an elapsed time of many days).
using NumberTextBuffer = std::array<char, 48>;

/// Plain decimal digits, a leading minus sign when negative, no grouping.
std::string_view decimalText(int64_t value, NumberTextBuffer& out);
/// The same as a string of its own, for texts made outside play.
inline std::string decimalString(int64_t value) {
    NumberTextBuffer out;
    return std::string(decimalText(value, out));
}

/// At most 7 significant digits (rounded), no trailing zeros, no grouping: 30, 31.4, 98.60007.
std::string_view generalNumberText(float value, NumberTextBuffer& out);
std::string generalNumberText(float value);

/// Whole seconds as hh:mm:ss, with "d." before it from one day on: 00:01:15, 1.01:01:01.
std::string_view elapsedTimeText(int64_t seconds, NumberTextBuffer& out);

/// The hours (within the day), minutes and seconds of a span of 100-ns ticks, each truncated
/// toward zero, without leading zeros: 5:7:3, 0:0:0.
std::string_view countdownText(int64_t ticks, NumberTextBuffer& out);

/// `prefix` followed by `text` (which must not lie in `out`), cut to the buffer's room.
std::string_view joinedText(std::string_view prefix, std::string_view text, NumberTextBuffer& out);

/// Assigns `text` only when it differs, so an unchanged label keeps its storage.
template <class Label>
void setLabelText(Label& label, std::string_view text) {
    if (label.text != text) label.text.assign(text);
}
