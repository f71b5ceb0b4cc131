#include "app/JsonLine.h"

#include <cmath>
#include <cstdio>

void JsonLine::key(const char* k) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += k;
    out_ += "\":";
}

JsonLine& JsonLine::field(const char* k, int64_t v) {
    key(k);
    out_ += std::to_string(v);
    return *this;
}

std::string JsonLine::formatNumber(double v) {
    if (!std::isfinite(v)) return "null";
    if (v == 0) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    std::string s = buf;
    // %g may choose an exponent; JSON takes it, but plain digits read better where short.
    if (s.find('e') != std::string::npos && std::fabs(v) >= 1e-4 && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.*f", 7, v);
        s = buf;
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

JsonLine& JsonLine::number(const char* k, double v) {
    key(k);
    out_ += formatNumber(v);
    return *this;
}

namespace {

/// Length of the well-formed UTF-8 sequence at `s[i]`, or 0 when the bytes there form none
/// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
size_t utf8Length(const std::string& s, size_t i) {
    auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    unsigned c = byte(i);
    size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string JsonLine::escape(const std::string& s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else if (c < 0x80) {
                    out += static_cast<char>(c);
                } else if (size_t n = utf8Length(s, i)) {
                    out.append(s, i, n);
                    i += n - 1;
                } else {
                    // Not UTF-8: the replacement character, so every line stays valid JSON.
                    out += "\\ufffd";
                }
        }
    }
    return out + "\"";
}

JsonLine& JsonLine::text(const char* k, const std::string& v) {
    key(k);
    out_ += escape(v);
    return *this;
}

JsonLine& JsonLine::boolean(const char* k, bool v) {
    key(k);
    out_ += v ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::raw(const char* k, const std::string& json) {
    key(k);
    out_ += json;
    return *this;
}
