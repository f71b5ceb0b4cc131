#pragma once
// Builds one JSON object on one line, keys in the order they are added. Numbers are
// printed the same way on every machine, so two runs of the simulator compare byte for
// byte.

#include <cstdint>
#include <string>

class JsonLine {
public:
    JsonLine& field(const char* key, int64_t v);
    JsonLine& field(const char* key, int v) { return field(key, static_cast<int64_t>(v)); }
    JsonLine& field(const char* key, uint64_t v) { return field(key, static_cast<int64_t>(v)); }
    /// At most 7 significant digits, no trailing zeros (31.4, 98.60007).
    JsonLine& number(const char* key, double v);
    JsonLine& text(const char* key, const std::string& v);
    JsonLine& boolean(const char* key, bool v);
    /// A value already in JSON form (an array or object).
    JsonLine& raw(const char* key, const std::string& json);
    std::string str() const { return out_ + "}"; }

    static std::string formatNumber(double v);
    static std::string escape(const std::string& s);

private:
    void key(const char* k);
    std::string out_ = "{";
    bool first_ = true;
};
