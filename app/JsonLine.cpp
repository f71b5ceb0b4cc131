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

std::string JsonLine::escape(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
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
                } else {
                    out += static_cast<char>(c);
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
