/*
 * Turns the text of one JSON object into a map of values and back again. parsePrefsObject passes a
 * single Reader by reference through the helpers: each moves that cursor past what it accepts, and
 * a false from one ends the whole parse. Members keep the exact bytes of key and value beside the
 * decoded form, and appendPrefsObject writes those bytes in preference to the decoded form. No
 * state outlives a call, apart from what the caller holds in the map.
 */
#include "engine/platform/PrefsJson.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <vector>

namespace weave {

namespace {

/// A cursor over the text being read; every step checks the end.
struct Reader {
    const char* p;
    const char* end;

    bool atEnd() const { return p == end; }
    char peek() const { return p == end ? '\0' : *p; }
    void skipSpace() {
        while (p != end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    }
    bool take(char c) {
        // peek() also gives '\0' at the end, so without atEnd() a '\0' asked for there would match
        // and move the cursor past the text.
        if (peek() != c || atEnd()) return false;
        ++p;
        return true;
    }
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads exactly four hex digits, so "00e9" gives 0xE9. On a bad digit the cursor has already
// moved; callers give up or work on a copy.
bool readHex4(Reader& r, uint32_t& out) {
    if (r.end - r.p < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
        int d = hexDigit(*r.p++);
        if (d < 0) return false;
        out = out * 16 + static_cast<uint32_t>(d);
    }
    return true;
}

// Appends a code point as one to four UTF-8 bytes, the lead byte telling the length: 0x20AC takes
// the third branch and becomes E2 82 AC. Surrogates are not checked here; readString replaces them
// first.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

/// A string at the cursor; decoded into `out` unless it is null.
bool readString(Reader& r, std::string* out) {
    if (!r.take('"')) return false;
    for (;;) {
        if (r.atEnd()) return false;
        // Unsigned, because a UTF-8 byte from 0x80 up would be negative in a signed char and be
        // refused below as a control character.
        unsigned char c = static_cast<unsigned char>(*r.p++);
        if (c == '"') return true;
        if (c < 0x20) return false;
        if (c != '\\') {
            if (out) *out += static_cast<char>(c);
            continue;
        }
        if (r.atEnd()) return false;
        char e = *r.p++;
        char plain = 0;
        switch (e) {
            case '"': plain = '"'; break;
            case '\\': plain = '\\'; break;
            case '/': plain = '/'; break;
            case 'b': plain = '\b'; break;
            case 'f': plain = '\f'; break;
            case 'n': plain = '\n'; break;
            case 'r': plain = '\r'; break;
            case 't': plain = '\t'; break;
            case 'u': {
                uint32_t cp = 0;
                if (!readHex4(r, cp)) return false;
                // Characters above 0xFFFF come as two escapes, high half first; six more bytes are
                // needed for the second one.
                if (cp >= 0xD800 && cp <= 0xDBFF && r.end - r.p >= 6 && r.p[0] == '\\' && r.p[1] == 'u') {
                    // The second escape is read with a cursor of its own, so that when it is no
                    // low half, r still stands before it and the loop decodes it separately.
                    Reader low{r.p + 2, r.end};
                    uint32_t lo = 0;
                    if (readHex4(low, lo) && lo >= 0xDC00 && lo <= 0xDFFF) {
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200
                        // = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                        r.p = low.p;
                    }
                }
                // A lone surrogate names no character: it reads as the replacement character.
                if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
                if (out) appendUtf8(*out, cp);
                // Goes on with the string loop, past the append of `plain`, which would add a zero
                // byte here.
                continue;
            }
            default: return false;
        }
        if (out) *out += plain;
    }
}

/// A number at the cursor; `integer` tells whether it has neither fraction nor exponent.
bool readNumber(Reader& r, bool& integer) {
    auto digits = [&] {
        const char* start = r.p;
        while (!r.atEnd() && *r.p >= '0' && *r.p <= '9') ++r.p;
        return r.p != start;
    };
    integer = true;
    r.take('-');
    // A leading zero stands alone. In "012" the cursor stops after the 0, and the caller then
    // fails on the 1, where it wants a comma or a closing bracket.
    if (r.peek() == '0') {
        ++r.p;
    } else if (!digits()) {
        return false;
    }
    if (r.take('.')) {
        integer = false;
        if (!digits()) return false;
    }
    if (r.peek() == 'e' || r.peek() == 'E') {
        ++r.p;
        integer = false;
        if (!r.take('+')) r.take('-');
        if (!digits()) return false;
    }
    return true;
}

bool readWord(Reader& r, const char* word) {
    for (const char* w = word; *w; ++w)
        if (!r.take(*w)) return false;
    return true;
}

/// Any value, checked but not decoded. Nesting is followed with a list, not recursion, so a
/// deep list cannot exhaust the stack.
bool skipValue(Reader& r) {
    std::vector<char> open;  // the closing bracket each level waits for
    for (;;) {
        r.skipSpace();
        char c = r.peek();
        if (r.atEnd()) return false;
        if (c == '{' || c == '[') {
            ++r.p;
            open.push_back(c == '{' ? '}' : ']');
            r.skipSpace();
            // An empty object or list is already a whole value, so it falls through to the closing
            // loop; otherwise the next round reads its first element.
            if (r.take(open.back())) {
                open.pop_back();
            } else if (open.back() == '}') {
                if (!readString(r, nullptr)) return false;
                r.skipSpace();
                if (!r.take(':')) return false;
                continue;
            } else {
                continue;
            }
        } else if (c == '"') {
            if (!readString(r, nullptr)) return false;
        } else if (c == 't' || c == 'f' || c == 'n') {
            if (!readWord(r, c == 't' ? "true" : c == 'f' ? "false" : "null")) return false;
        } else {
            bool integer = false;
            if (!readNumber(r, integer)) return false;
        }
        // After a value: close levels or move to the next member.
        for (;;) {
            // Tested before any space is skipped, so the cursor stops right behind the value and
            // the raw bytes taken by readMemberValue hold no trailing space.
            if (open.empty()) return true;
            r.skipSpace();
            if (r.take(open.back())) {
                open.pop_back();
                continue;
            }
            if (!r.take(',')) return false;
            // Inside an object a key and colon must come before the next value. A trailing comma
            // fails either way: no key follows here, or no value in the next round.
            if (open.back() == '}') {
                r.skipSpace();
                if (!readString(r, nullptr)) return false;
                r.skipSpace();
                if (!r.take(':')) return false;
            }
            break;
        }
    }
}

/// One member's value: decoded when the game can use it, raw bytes always.
bool readMemberValue(Reader& r, size_t maxTextBytes, PrefsValue& v) {
    // The caller has skipped spaces, so the raw bytes begin at the value itself.
    const char* start = r.p;
    char c = r.peek();
    if (c == '"') {
        std::string text;
        if (!readString(r, &text)) return false;
        // The bound applies to the decoded bytes, not to the escapes. A longer text stays
        // Kind::Other and is no parse error.
        if (text.size() <= maxTextBytes) {
            v.kind = PrefsValue::Kind::Text;
            v.text.assign(text);
        }
    } else if (c == '-' || (c >= '0' && c <= '9')) {
        bool integer = false;
        if (!readNumber(r, integer)) return false;
        int64_t n = 0;
        // Digits beyond 64 bits set `ec`. 2147483648 fits in `n` but not in an int, so it keeps
        // only its raw form.
        auto [ptr, ec] = std::from_chars(start, r.p, n);
        // Only a whole number that an int holds is one; nothing is wrapped or rounded.
        if (integer && ec == std::errc{} && ptr == r.p && n >= std::numeric_limits<int32_t>::min() &&
            n <= std::numeric_limits<int32_t>::max()) {
            v.kind = PrefsValue::Kind::Int;
            v.number = n;
        }
    } else if (!skipValue(r)) {
        return false;
    }
    v.raw.assign(start, r.p);
    return true;
}

void appendInt(std::string& out, int64_t v) {
    // The longest value, the lowest int64_t, takes 20 characters; to_chars adds no terminator, so
    // its end pointer marks the length.
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

}  // namespace

// Clears `out` first. After a false it may hold the members read before the failure, so it is only
// a store when this returns true.
bool parsePrefsObject(const std::string& text, size_t maxTextBytes, PrefsValues& out) {
    out.clear();
    Reader r{text.data(), text.data() + text.size()};
    r.skipSpace();
    if (!r.take('{')) return false;
    r.skipSpace();
    if (!r.take('}')) {
        for (;;) {
            r.skipSpace();
            std::string key;
            const char* keyStart = r.p;
            if (!readString(r, &key)) return false;
            PrefsValue v;
            v.rawKey.assign(keyStart, r.p);
            r.skipSpace();
            if (!r.take(':')) return false;
            r.skipSpace();
            if (!readMemberValue(r, maxTextBytes, v)) return false;
            auto it = out.find(std::string_view(key));
            if (it == out.end()) {
                out.emplace(PrefsText(key), std::move(v));
            } else {
                // A repeated key: the last member is the one read, the earlier ones stay as they were.
                PrefsValue& old = it->second;
                // The older members must be moved out before `old` is overwritten. For
                // {"a":1,"a":2,"a":3} `earlier` ends as "a":1,"a":2, and the value read is 3.
                v.earlier = std::move(old.earlier);
                v.earlier += old.rawKey;
                v.earlier += ':';
                v.earlier += old.raw;
                v.earlier += ',';
                old = std::move(v);
            }
            r.skipSpace();
            if (r.take('}')) break;
            if (!r.take(',')) return false;
        }
    }
    // Only spaces may follow the closing brace; anything else makes the whole text invalid.
    r.skipSpace();
    return r.atEnd();
}

void appendJsonString(std::string& out, std::string_view v) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    // Unsigned, so that bytes from 0x80 up pass through unchanged instead of being taken for
    // control characters.
    for (unsigned char c : v) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

void appendPrefsObject(std::string& out, const PrefsValues& values) {
    out += '{';
    bool first = true;
    // Members come out in the map's key order, without the spaces that stood between them in the
    // text read.
    for (auto& [key, v] : values) {
        if (!first) out += ',';
        first = false;
        // Ends in its own comma when not empty, so the last member can follow directly.
        out += v.earlier;
        if (v.rawKey.empty())
            appendJsonString(out, key);
        else
            out += v.rawKey;
        out += ':';
        if (!v.raw.empty())
            out += v.raw;
        else if (v.kind == PrefsValue::Kind::Int)
            appendInt(out, v.number);
        else
            appendJsonString(out, v.text);
    }
    out += '}';
}

}  // namespace weave
