/*
 * Turns UTF-8 text into glyph quads. Measuring and layout both split the text at newlines, decode
 * each line and sum advances and kerning in the atlas's bake units, with one scale turning the
 * font's line height into the requested one. Layout walks each line twice: first for its width,
 * which alignment needs before the first glyph can be placed, then to emit the quads.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/FontAtlas.h"

namespace weave {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Null when the atlas has neither the codepoint nor '?'; callers then skip it, and kerning pairs
// the glyphs on either side.
const FontAtlas::Glyph* glyphOrFallback(const FontAtlas& font, uint32_t cp) {
    if (const FontAtlas::Glyph* g = font.glyph(cp)) return g;
    return font.glyph('?');
}

/// Pen advance of one line at the bake size, kerning included.
float lineWidth(const FontAtlas& font, std::string_view line) {
    float width = 0;
    uint32_t previous = 0;
    for (size_t at = 0; at < line.size();) {
        const FontAtlas::Glyph* g = glyphOrFallback(font, TextLayout::nextCodepoint(line, at));
        if (!g) continue;
        if (previous) width += font.kerning(previous, g->codepoint);
        width += g->advance;
        previous = g->codepoint;
    }
    return width;
}

/// Calls `f(line, index)` for each line of `text`.
template <class F>
int forEachLine(std::string_view text, F&& f) {
    // Empty text still makes one call with an empty line, and "a\n" counts as two lines.
    int index = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), index++);
        if (end == std::string_view::npos) return index;
        start = end + 1;
    }
}

// A font without a line height gives 0, which makes layout() return before adding anything.
float scaleFor(const FontAtlas& font, float lineHeight) {
    return font.lineHeight() > 0 ? lineHeight / font.lineHeight() : 0.0f;
}

}  // namespace

uint32_t TextLayout::nextCodepoint(std::string_view s, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    uint8_t lead = byte(at++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) return kReplacement;
    // The mask keeps the lead byte's payload: E2 82 AC has extra 2, so 0xE2 & 0x0F = 2, and the
    // two following bytes make it 0x20AC.
    uint32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed, so decoding resumes on it. The lead
        // always is, so callers' loops end.
        if (at >= s.size() || (byte(at) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(at++) & 0x3F);
    }
    return cp;
}

float TextLayout::measure(const FontAtlas& font, std::string_view utf8, float lineHeight) {
    float widest = 0;
    forEachLine(utf8, [&](std::string_view line, int) { widest = std::max(widest, lineWidth(font, line)); });
    return widest * scaleFor(font, lineHeight);
}

void TextLayout::layout(const FontAtlas& font, std::string_view utf8, float lineHeight, TextAlign align,
                        Vec2 boxSize, std::vector<Quad>& out) {
    float scale = scaleFor(font, lineHeight);
    if (scale <= 0 || font.width() <= 0 || font.height() <= 0) return;
    float invW = 1.0f / static_cast<float>(font.width()), invH = 1.0f / static_cast<float>(font.height());
    // 1. The block's first baseline, so that the lines' ink box is centred on the box.
    int lines = forEachLine(utf8, [](std::string_view, int) {});
    // Descent counts as a signed height: scaled ascent 14 and descent -4 put the middle at 5. Two
    // lines of 20 in a box 100 high then have baselines at 50 + 10 - 5 = 55 and 35.
    float inkMiddle = (font.ascent() + font.descent()) * 0.5f * scale;
    float firstBaseline = boxSize.y * 0.5f + (static_cast<float>(lines - 1) * 0.5f) * lineHeight - inkMiddle;
    // 2. Each line from its aligned start, glyph by glyph.
    forEachLine(utf8, [&](std::string_view line, int index) {
        float width = lineWidth(font, line) * scale;
        // A line wider than the box gets a negative start when right-aligned or centred, and so
        // spills out on the left or on both sides.
        float penX = align == TextAlign::Left    ? 0.0f
                     : align == TextAlign::Right ? boxSize.x - width
                                                 : (boxSize.x - width) * 0.5f;
        float baseline = firstBaseline - static_cast<float>(index) * lineHeight;
        uint32_t previous = 0;
        for (size_t at = 0; at < line.size();) {
            const FontAtlas::Glyph* g = glyphOrFallback(font, nextCodepoint(line, at));
            if (!g) continue;
            if (previous) penX += font.kerning(previous, g->codepoint) * scale;
            previous = g->codepoint;
            // A glyph without pixels adds no quad but still moves the pen.
            if (g->width > 0 && g->height > 0) {
                Quad q;
                q.min = {penX + g->left * scale, baseline + (g->top - static_cast<float>(g->height)) * scale};
                q.max = {penX + (g->left + static_cast<float>(g->width)) * scale, baseline + g->top * scale};
                q.uvMin = {static_cast<float>(g->x) * invW, static_cast<float>(g->y) * invH};
                q.uvMax = {static_cast<float>(g->x + g->width) * invW,
                           static_cast<float>(g->y + g->height) * invH};
                out.push_back(q);
            }
            penX += g->advance * scale;
        }
    });
}

}  // namespace weave
