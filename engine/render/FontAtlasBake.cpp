// The bake of a font atlas from a TrueType font, kept apart from the atlas itself: only the
// build's bake tool and the tests need it, so the game carries no font rasterizer.

#include <algorithm>
#include <cmath>

#include "engine/render/FontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace weave {

namespace {

/// Texture width of a bake; rows are added as the glyphs need them.
constexpr int kAtlasWidth = 512;
/// Empty texels between cells, so that filtering never reaches a neighbour.
constexpr int kCellGap = 1;

struct Bitmap {
    FontAtlas::Glyph glyph;
    std::vector<uint8_t> texels;
};

/// Shelf packing, tallest first: places every cell and returns the texture height.
int pack(std::vector<Bitmap>& bitmaps) {
    std::vector<Bitmap*> byHeight;
    for (Bitmap& b : bitmaps) byHeight.push_back(&b);
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [](const Bitmap* a, const Bitmap* b) { return a->glyph.height > b->glyph.height; });
    int x = kCellGap, y = kCellGap, shelf = 0;
    for (Bitmap* b : byHeight) {
        if (x + b->glyph.width + kCellGap > kAtlasWidth) {
            x = kCellGap;
            y += shelf + kCellGap;
            shelf = 0;
        }
        b->glyph.x = static_cast<uint16_t>(x);
        b->glyph.y = static_cast<uint16_t>(y);
        x += b->glyph.width + kCellGap;
        shelf = std::max(shelf, static_cast<int>(b->glyph.height));
    }
    return (y + shelf + kCellGap + 3) / 4 * 4;
}

}  // namespace

bool FontAtlas::fromTtf(std::span<const uint8_t> ttf, float pixelHeight, std::span<const uint32_t> glyphs,
                        FontAtlas& out, std::string& error) {
    // 1. Open the font and take its metrics at the bake size.
    stbtt_fontinfo info;
    int offset = ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
        error = "not a TrueType font";
        return false;
    }
    if (!(pixelHeight >= 4 && pixelHeight <= 256)) {
        error = "bake size out of range";
        return false;
    }
    FontAtlas atlas;
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas.pixelHeight_ = pixelHeight;
    atlas.ascent_ = static_cast<float>(ascent) * scale;
    atlas.descent_ = static_cast<float>(descent) * scale;
    atlas.lineGap_ = static_cast<float>(gap) * scale;
    atlas.padding_ = std::max(2, static_cast<int>(std::lround(pixelHeight / 8)));
    atlas.distanceScale_ = static_cast<float>(atlas.onEdge_) / static_cast<float>(atlas.padding_);

    // 2. Render each glyph's distance field.
    std::vector<uint32_t> wanted(glyphs.begin(), glyphs.end());
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::vector<Bitmap> bitmaps;
    std::vector<int> indices;
    for (uint32_t cp : wanted) {
        int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        if (index == 0) continue;
        Bitmap b;
        b.glyph.codepoint = cp;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        b.glyph.advance = static_cast<float>(advance) * scale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, atlas.padding_, atlas.onEdge_,
                                               atlas.distanceScale_, &w, &h, &xoff, &yoff);
        if (sdf) {
            b.glyph.width = static_cast<uint16_t>(w);
            b.glyph.height = static_cast<uint16_t>(h);
            b.glyph.left = static_cast<float>(xoff);
            b.glyph.top = static_cast<float>(-yoff);
            b.texels.assign(sdf, sdf + static_cast<size_t>(w) * static_cast<size_t>(h));
            stbtt_FreeSDF(sdf, nullptr);
        }
        bitmaps.push_back(std::move(b));
        indices.push_back(index);
    }

    // 3. Pack the cells into one texture.
    atlas.width_ = kAtlasWidth;
    atlas.height_ = pack(bitmaps);
    atlas.pixels_.assign(static_cast<size_t>(atlas.width_) * static_cast<size_t>(atlas.height_), 0);
    for (const Bitmap& b : bitmaps) {
        for (int row = 0; row < b.glyph.height; ++row)
            std::copy_n(
                b.texels.data() + static_cast<size_t>(row) * b.glyph.width, b.glyph.width,
                atlas.pixels_.data() + static_cast<size_t>(b.glyph.y + row) * kAtlasWidth + b.glyph.x);
        atlas.glyphs_.push_back(b.glyph);
    }

    // 4. Kerning between every pair that was baked.
    for (size_t i = 0; i < bitmaps.size(); ++i)
        for (size_t j = 0; j < bitmaps.size(); ++j) {
            int k = stbtt_GetGlyphKernAdvance(&info, indices[i], indices[j]);
            if (k != 0)
                atlas.kerning_.push_back(
                    {bitmaps[i].glyph.codepoint, bitmaps[j].glyph.codepoint, static_cast<float>(k) * scale});
        }
    out = std::move(atlas);
    return true;
}

}  // namespace weave
