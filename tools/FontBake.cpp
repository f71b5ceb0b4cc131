// font-bake: bakes the glyphs the game's text can use into a font atlas and writes it as a C++
// source file, so that the web build embeds a small atlas instead of downloading the font.
//
//   font-bake FONT.ttf OUT.cpp SYMBOL [--pixel-height PX] [--levels N] [--list OUT.txt] SOURCE...
//
// The glyphs are every character of the string literals in SOURCE files (the game's code is
// where all its text comes from: labels, names, formats), plus the digits, signs and
// separators that numbers print with. OUT.cpp defines `SYMBOL` (the atlas bytes, as
// FontAtlas::serialize writes them) and `SYMBOL_size`; --list writes the baked characters,
// for a reader who wants to see them. Built for the host and run by the web build.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/DefaultFont.h"
#include "engine/render/FontAtlas.h"

namespace {

/// Characters any number or clock the game prints may need, literal or not.
constexpr const char* kAlwaysBaked = " 0123456789+-.,:%/";

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// --- string literals ---------------------------------------------------------------------------

void appendUtf8(std::string& out, uint32_t cp) {
    auto byte = [&](uint32_t v) { out += static_cast<char>(v); };
    if (cp < 0x80) {
        byte(cp);
    } else if (cp < 0x800) {
        byte(0xC0 | (cp >> 6));
        byte(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        byte(0xE0 | (cp >> 12));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    } else {
        byte(0xF0 | (cp >> 18));
        byte(0x80 | ((cp >> 12) & 0x3F));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// One escape sequence starting after the backslash at `i`; appends the bytes it stands for.
void readEscape(const std::string& src, size_t& i, std::string& out) {
    char c = src[i++];
    if (c == 'x') {
        uint32_t v = 0;
        while (i < src.size() && hexValue(src[i]) >= 0)
            v = v * 16 + static_cast<uint32_t>(hexValue(src[i++]));
        out += static_cast<char>(v & 0xFF);
    } else if (c == 'u' || c == 'U') {
        uint32_t v = 0;
        for (int k = c == 'u' ? 4 : 8; k > 0 && i < src.size() && hexValue(src[i]) >= 0; --k)
            v = v * 16 + static_cast<uint32_t>(hexValue(src[i++]));
        appendUtf8(out, v);
    } else if (c >= '0' && c <= '7') {
        while (i < src.size() && src[i] >= '0' && src[i] <= '7') ++i;  // \0 and the like: never drawn
    } else if (c == '"' || c == '\\' || c == '\'' || c == '?') {
        out += c;
    }
    // \n, \t and the other control escapes are not drawn.
}

/// The bytes of every string literal in a C++ source, comments skipped.
std::string literalBytes(const std::string& src) {
    std::string out;
    size_t i = 0;
    while (i < src.size()) {
        if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (src[i] == '\'') {  // a character literal (or a digit separator): skip it
            ++i;
            if (i < src.size() && src[i] == '\\')
                i += 2;
            else
                ++i;
            if (i < src.size() && src[i] == '\'') ++i;
        } else if (src[i] == 'R' && i + 1 < src.size() && src[i + 1] == '"') {
            size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            size_t end = src.find(close, open + 1);
            if (end == std::string::npos) break;
            out += src.substr(open + 1, end - open - 1);
            i = end + close.size();
        } else if (src[i] == '"') {
            ++i;
            while (i < src.size() && src[i] != '"' && src[i] != '\n') {
                if (src[i] == '\\' && i + 1 < src.size()) {
                    ++i;
                    readEscape(src, i, out);
                } else {
                    out += src[i++];
                }
            }
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

/// Printable codepoints of UTF-8 text; malformed bytes are skipped.
void collectCodepoints(const std::string& utf8, std::set<uint32_t>& out) {
    size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        size_t extra = lead < 0x80         ? 0
                       : (lead >> 5) == 6  ? 1
                       : (lead >> 4) == 14 ? 2
                       : (lead >> 3) == 30 ? 3
                                           : 9;
        if (i + extra >= utf8.size()) {
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
        bool wellFormed = true;
        for (size_t k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(utf8[i + k]);
            wellFormed = wellFormed && (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        i += wellFormed ? extra + 1 : 1;
        bool printable = cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0);
        if (wellFormed && printable) out.insert(cp);
    }
}

// --- output ------------------------------------------------------------------------------------

bool writeSource(const std::string& path, const std::string& symbol, const std::vector<uint8_t>& bytes,
                 size_t glyphCount) {
    std::ostringstream s;
    s << "// Generated by tools/FontBake.cpp at build time: " << glyphCount << " glyphs. Do not edit.\n"
      << "#include <cstddef>\n#include <cstdint>\n\n"
      << "extern const uint8_t " << symbol << "[];\nextern const size_t " << symbol << "_size;\n\n"
      << "alignas(4) const uint8_t " << symbol << "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i)
        s << (i % 24 == 0 ? "\n    " : "") << static_cast<unsigned>(bytes[i]) << ',';
    s << "\n};\nconst size_t " << symbol << "_size = " << bytes.size() << ";\n";
    std::ofstream out(path, std::ios::binary);
    out << s.str();
    return static_cast<bool>(out);
}

bool writeList(const std::string& path, const std::set<uint32_t>& codepoints) {
    std::ofstream out(path, std::ios::binary);
    for (uint32_t cp : codepoints) out << "U+" << std::hex << cp << '\n';
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    // Step 1: the arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string fontPath, outPath, symbol, listPath;
    float pixelHeight = weave::DefaultFont::kBakePixelHeight;
    int levels = weave::DefaultFont::kBakeLevels;
    std::vector<std::string> sources;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pixel-height" && i + 1 < args.size())
            pixelHeight = std::stof(args[++i]);
        else if (args[i] == "--levels" && i + 1 < args.size())
            levels = std::stoi(args[++i]);
        else if (args[i] == "--list" && i + 1 < args.size())
            listPath = args[++i];
        else if (fontPath.empty())
            fontPath = args[i];
        else if (outPath.empty())
            outPath = args[i];
        else if (symbol.empty())
            symbol = args[i];
        else
            sources.push_back(args[i]);
    }
    if (symbol.empty() || pixelHeight <= 0) {
        std::fprintf(
            stderr,
            "usage: font-bake FONT.ttf OUT.cpp SYMBOL [--pixel-height PX] [--levels N] [--list OUT.txt] "
            "SOURCE...\n");
        return 2;
    }

    // Step 2: the characters the sources can print.
    std::set<uint32_t> codepoints;
    collectCodepoints(kAlwaysBaked, codepoints);
    for (const std::string& path : sources) {
        std::string text;
        if (!readFile(path, text)) {
            std::fprintf(stderr, "font-bake: cannot read %s\n", path.c_str());
            return 1;
        }
        collectCodepoints(literalBytes(text), codepoints);
    }

    // Step 3: the bake.
    std::string ttfText;
    if (!readFile(fontPath, ttfText)) {
        std::fprintf(stderr, "font-bake: cannot read the font %s (install fonts-dejavu-core)\n",
                     fontPath.c_str());
        return 1;
    }
    std::vector<uint8_t> ttf(ttfText.begin(), ttfText.end());
    std::vector<uint32_t> glyphs(codepoints.begin(), codepoints.end());
    weave::FontAtlas atlas;
    std::string error;
    if (!weave::FontAtlas::fromTtf(ttf, pixelHeight, glyphs, atlas, error)) {
        std::fprintf(stderr, "font-bake: %s: %s\n", fontPath.c_str(), error.c_str());
        return 1;
    }
    for (uint32_t cp : glyphs)
        if (!atlas.glyph(cp))
            std::fprintf(stderr, "font-bake: warning: the font has no glyph for U+%04X\n", cp);

    atlas.quantize(levels);

    // Step 4: the source file, and the list.
    if (!writeSource(outPath, symbol, atlas.serialize(), atlas.glyphs().size())) {
        std::fprintf(stderr, "font-bake: cannot write %s\n", outPath.c_str());
        return 1;
    }
    if (!listPath.empty() && !writeList(listPath, codepoints)) {
        std::fprintf(stderr, "font-bake: cannot write %s\n", listPath.c_str());
        return 1;
    }
    return 0;
}
