/*
 * Looks up baked glyphs and kerning, and turns an atlas into bytes and back. serialize() and
 * deserialize() mirror each other field by field, so a change to the order or size of anything in
 * one must be made in the other, along with kFormatVersion. Both share predicted(), which lets
 * texels travel as differences. The lookups are binary searches and rely on the sorting done at
 * the end of deserialize().
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace weave {

namespace {

// Written low byte first, so the bytes begin 57 56 46 41, which spell the name in order.
constexpr uint32_t kMagic = 0x41465657;  // "WVFA"
constexpr uint32_t kFormatVersion = 3;

/// What a texel is foretold to be: the one above it. Distance fields are smooth, so the texels
/// are stored as their small differences from it. (The plane through the left, upper and
/// upper-left neighbours foretells a little closer, but the differences from the texel above
/// repeat more from row to row: 1.2 KB less of Brotli in the web build.)
uint8_t predicted(const std::vector<uint8_t>& texels, int width, int x, int y) {
    return y == 0 ? 0
                  : texels[static_cast<size_t>(y - 1) * static_cast<size_t>(width) + static_cast<size_t>(x)];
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
    // Copies the bits unchanged, so a float comes back exactly as it was written.
    uint32_t v;
    std::memcpy(&v, &f, 4);
    putU32(out, v);
}

// Reads little-endian values in sequence. The first read past the end makes ok() false for good,
// and later reads give zeros or an empty block without moving, so a caller can read a whole run of
// fields and check once.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    uint32_t u32() {
        // take() has already moved at_ past the four bytes, so they are found by counting back
        // from it.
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
        // at_ never passes the end, so this subtraction cannot wrap, whereas at_ + n could for a
        // huge n.
        if (!ok_ || bytes_.size() - at_ < n) return ok_ = false;
        at_ += n;
        return true;
    }
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace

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
    // Finds the first glyph not below the codepoint, which may be the next higher one, hence the
    // equality check before it is returned.
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                               [](const Glyph& g, uint32_t cp) { return g.codepoint < cp; });
    return it != glyphs_.end() && it->codepoint == codepoint ? &*it : nullptr;
}

float FontAtlas::kerning(uint32_t left, uint32_t right) const {
    auto it = std::lower_bound(kerning_.begin(), kerning_.end(), Kerning{left, right, 0},
                               [](const Kerning& a, const Kerning& b) {
                                   // Must order pairs exactly as the sort in deserialize() does,
                                   // or the search misses pairs that are there.
                                   return a.left != b.left ? a.left < b.left : a.right < b.right;
                               });
    return it != kerning_.end() && it->left == left && it->right == right ? it->amount : 0.0f;
}

void FontAtlas::quantize(int levels) {
    // Fewer than two levels would leave no shape, and 256 or more would change nothing.
    if (levels < 2 || levels >= 256) return;
    // With 32 levels the step is 8: a texel of 100 becomes 104, 128 stays, and 255 would round to
    // 256, so it is capped at 255.
    int step = 256 / levels;
    for (uint8_t& texel : pixels_)
        texel = static_cast<uint8_t>(std::min(255, (texel + step / 2) / step * step));
}

// Layout: 52 bytes of header, 24 for each glyph, 12 for each kerning pair, then one for each
// texel. A 512 by 4 atlas with one glyph and no kerning takes 52 + 24 + 2048 = 2124 bytes.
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
    // Differences wrap modulo 256: a texel of 7 below one of 10 is stored as 253, and adding 10
    // back gives 263, which is 7 again in a byte.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.push_back(static_cast<uint8_t>(
                pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] -
                predicted(pixels_, width_, x, y)));
    return out;
}

bool FontAtlas::deserialize(std::span<const uint8_t> bytes, FontAtlas& out, std::string& error) {
    Reader in(bytes);
    // Input too short for these two fields reads as zero and is refused here as well.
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
    // No entry is smaller than a byte, so a count above the input's size must be wrong; refusing
    // it keeps a damaged count from growing the vectors far beyond the input.
    bool sane = in.ok() && a.width_ > 0 && a.height_ > 0 && a.width_ <= 8192 && a.height_ <= 8192 &&
                glyphCount <= bytes.size() && kerningCount <= bytes.size();
    for (uint32_t i = 0; sane && i < glyphCount; ++i) {
        Glyph g;
        g.codepoint = in.u32();
        for (uint16_t* v : {&g.x, &g.y, &g.width, &g.height}) *v = in.u16();
        for (float* f : {&g.left, &g.top, &g.advance}) *f = in.f32();
        // Keeps each cell inside the texture. The 16-bit values are added as int, so the sums
        // cannot wrap.
        sane = g.x + g.width <= a.width_ && g.y + g.height <= a.height_;
        a.glyphs_.push_back(g);
    }
    // Braces evaluate their items from left to right, so the three reads happen in file order;
    // ordinary function arguments would not promise that.
    for (uint32_t i = 0; sane && i < kerningCount; ++i) a.kerning_.push_back({in.u32(), in.u32(), in.f32()});
    auto texels = in.block(static_cast<size_t>(a.width_) * static_cast<size_t>(a.height_));
    // Leftover bytes count as damage too, since the header fixes the exact length.
    if (!sane || !in.ok() || !in.atEnd()) {
        error = "font atlas is damaged";
        return false;
    }
    a.pixels_.assign(texels.begin(), texels.end());
    // Rows must be restored from the top down, because each texel adds the one above it, which has
    // to be its final value by then and not a stored difference.
    for (int y = 0; y < a.height_; ++y)
        for (int x = 0; x < a.width_; ++x) {
            uint8_t& texel =
                a.pixels_[static_cast<size_t>(y) * static_cast<size_t>(a.width_) + static_cast<size_t>(x)];
            texel = static_cast<uint8_t>(texel + predicted(a.pixels_, a.width_, x, y));
        }
    // The lookups need this order, so it is established here whatever order the entries were
    // stored in.
    std::sort(a.glyphs_.begin(), a.glyphs_.end(),
              [](const Glyph& x, const Glyph& y) { return x.codepoint < y.codepoint; });
    std::sort(a.kerning_.begin(), a.kerning_.end(), [](const Kerning& x, const Kerning& y) {
        return x.left != y.left ? x.left < y.left : x.right < y.right;
    });
    // Everything was built in a local atlas, so a failed load leaves the caller's untouched.
    out = std::move(a);
    return true;
}

}  // namespace weave
