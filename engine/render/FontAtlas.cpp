#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

constexpr uint32_t kMagic = 0x41465657;  // "WVFA"
constexpr uint32_t kFormatVersion = 1;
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

// --- little-endian bytes ---------------------------------------------------------------

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void putF32(std::vector<uint8_t>& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    putU32(out, v);
}

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    uint32_t u32() {
        uint32_t v = 0;
        if (take(4))
            for (int i = 0; i < 4; ++i)
                v |= static_cast<uint32_t>(bytes_[at_ - 4 + static_cast<size_t>(i)]) << (8 * i);
        return v;
    }
    uint16_t u16() {
        if (!take(2)) return 0;
        return static_cast<uint16_t>(bytes_[at_ - 2] | (bytes_[at_ - 1] << 8));
    }
    float f32() {
        uint32_t v = u32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    std::span<const uint8_t> block(size_t n) {
        return take(n) ? bytes_.subspan(at_ - n, n) : std::span<const uint8_t>{};
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    bool take(size_t n) {
        if (!ok_ || bytes_.size() - at_ < n) return ok_ = false;
        at_ += n;
        return true;
    }
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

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

std::vector<uint32_t> FontAtlas::defaultGlyphs() {
    std::vector<uint32_t> out;
    for (uint32_t c = 32; c < 127; ++c) out.push_back(c);
    // Latin-1 (accents, degree, times, pound) and the typography of written text: dashes,
    // curly quotes, bullet, ellipsis, euro, trade mark and the arrows.
    for (uint32_t c = 0xA0; c <= 0xFF; ++c) out.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu,
                       0x2122u, 0x2190u, 0x2191u, 0x2192u, 0x2193u})
        out.push_back(c);
    return out;
}

const FontAtlas::Glyph* FontAtlas::glyph(uint32_t codepoint) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                               [](const Glyph& g, uint32_t cp) { return g.codepoint < cp; });
    return it != glyphs_.end() && it->codepoint == codepoint ? &*it : nullptr;
}

float FontAtlas::kerning(uint32_t left, uint32_t right) const {
    auto it = std::lower_bound(kerning_.begin(), kerning_.end(), Kerning{left, right, 0},
                               [](const Kerning& a, const Kerning& b) {
                                   return a.left != b.left ? a.left < b.left : a.right < b.right;
                               });
    return it != kerning_.end() && it->left == left && it->right == right ? it->amount : 0.0f;
}

std::vector<uint8_t> FontAtlas::serialize() const {
    std::vector<uint8_t> out;
    putU32(out, kMagic);
    putU32(out, kFormatVersion);
    for (float f : {pixelHeight_, ascent_, descent_, lineGap_, distanceScale_}) putF32(out, f);
    for (int v : {static_cast<int>(onEdge_), padding_, width_, height_})
        putU32(out, static_cast<uint32_t>(v));
    putU32(out, static_cast<uint32_t>(glyphs_.size()));
    putU32(out, static_cast<uint32_t>(kerning_.size()));
    for (const Glyph& g : glyphs_) {
        putU32(out, g.codepoint);
        for (uint16_t v : {g.x, g.y, g.width, g.height}) putU16(out, v);
        for (float f : {g.left, g.top, g.advance}) putF32(out, f);
    }
    for (const Kerning& k : kerning_) {
        putU32(out, k.left);
        putU32(out, k.right);
        putF32(out, k.amount);
    }
    out.insert(out.end(), pixels_.begin(), pixels_.end());
    return out;
}

bool FontAtlas::deserialize(std::span<const uint8_t> bytes, FontAtlas& out, std::string& error) {
    Reader in(bytes);
    if (in.u32() != kMagic || in.u32() != kFormatVersion) {
        error = "not a font atlas of this version";
        return false;
    }
    FontAtlas a;
    a.pixelHeight_ = in.f32();
    a.ascent_ = in.f32();
    a.descent_ = in.f32();
    a.lineGap_ = in.f32();
    a.distanceScale_ = in.f32();
    a.onEdge_ = static_cast<uint8_t>(in.u32());
    a.padding_ = static_cast<int>(in.u32());
    a.width_ = static_cast<int>(in.u32());
    a.height_ = static_cast<int>(in.u32());
    uint32_t glyphCount = in.u32(), kerningCount = in.u32();
    bool sane = in.ok() && a.width_ > 0 && a.height_ > 0 && a.width_ <= 8192 && a.height_ <= 8192 &&
                glyphCount <= bytes.size() && kerningCount <= bytes.size();
    for (uint32_t i = 0; sane && i < glyphCount; ++i) {
        Glyph g;
        g.codepoint = in.u32();
        for (uint16_t* v : {&g.x, &g.y, &g.width, &g.height}) *v = in.u16();
        for (float* f : {&g.left, &g.top, &g.advance}) *f = in.f32();
        sane = g.x + g.width <= a.width_ && g.y + g.height <= a.height_;
        a.glyphs_.push_back(g);
    }
    for (uint32_t i = 0; sane && i < kerningCount; ++i) a.kerning_.push_back({in.u32(), in.u32(), in.f32()});
    auto texels = in.block(static_cast<size_t>(a.width_) * static_cast<size_t>(a.height_));
    if (!sane || !in.ok() || !in.atEnd()) {
        error = "font atlas is damaged";
        return false;
    }
    a.pixels_.assign(texels.begin(), texels.end());
    std::sort(a.glyphs_.begin(), a.glyphs_.end(),
              [](const Glyph& x, const Glyph& y) { return x.codepoint < y.codepoint; });
    std::sort(a.kerning_.begin(), a.kerning_.end(), [](const Kerning& x, const Kerning& y) {
        return x.left != y.left ? x.left < y.left : x.right < y.right;
    });
    out = std::move(a);
    return true;
}

}  // namespace weave
