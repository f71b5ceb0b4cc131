#pragma once
// A font baked into one texture of signed distance fields, one cell per glyph.
//
// A texel holds how far it lies from the glyph's outline: `onEdge` on it, more inside,
// less outside, changing by `distanceScale` per pixel of the bake. Drawing thresholds that
// value, so one bake gives crisp text at any size, and a lower threshold gives the dark
// outline around white text for free.
//
// An atlas is made from a font file's bytes (fromTtf), or read back from the bytes that
// serialize() wrote, so that a build step can bake only the glyphs a game uses and ship
// that instead of the font. Metrics are in pixels of the bake, y up from the baseline.
// fromTtf is defined in FontAtlasBake.cpp, which only the bake tool and the tests link: the
// game itself never rasterizes a font.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace weave {

class FontAtlas {
public:
    struct Glyph {
        uint32_t codepoint = 0;
        /// The glyph's cell in the texture, pixels from its top-left corner.
        uint16_t x = 0, y = 0, width = 0, height = 0;
        /// From the pen on the baseline to the cell's top-left corner, y up.
        float left = 0, top = 0;
        /// Pen movement to the next glyph.
        float advance = 0;
    };
    struct Kerning {
        uint32_t left = 0, right = 0;
        float amount = 0;
    };

    /// Bakes `glyphs` from a TrueType font so that ascent minus descent is `pixelHeight`.
    /// Codepoints the font lacks are left out. False with a reason when the bytes are no font.
    static bool fromTtf(std::span<const uint8_t> ttf, float pixelHeight, std::span<const uint32_t> glyphs,
                        FontAtlas& out, std::string& error);
    /// Printable ASCII and the few symbols the screens use.
    static std::vector<uint32_t> defaultGlyphs();

    /// Rounds every texel to the nearest of `levels` evenly spaced values (0, the edge and full
    /// inside among them when `levels` divides 256), so that the stored differences compress
    /// better; an outline moves by at most half a step of the distance field.
    void quantize(int levels);

    std::vector<uint8_t> serialize() const;
    static bool deserialize(std::span<const uint8_t> bytes, FontAtlas& out, std::string& error);

    /// The glyph, or none when it was not baked.
    const Glyph* glyph(uint32_t codepoint) const;
    /// Extra pen movement between two neighbours (negative draws them closer).
    float kerning(uint32_t left, uint32_t right) const;

    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    /// Negative: below the baseline.
    float descent() const { return descent_; }
    /// Baseline to baseline at the bake size.
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    uint8_t onEdge() const { return onEdge_; }
    /// Texel units per pixel of distance from the outline.
    float distanceScale() const { return distanceScale_; }
    /// Pixels of distance field around each glyph: how wide an outline can be.
    int padding() const { return padding_; }

    int width() const { return width_; }
    int height() const { return height_; }
    /// One byte a texel, rows top first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    const std::vector<Glyph>& glyphs() const { return glyphs_; }

private:
    float pixelHeight_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
    uint8_t onEdge_ = 128;
    float distanceScale_ = 0;
    int padding_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    /// Sorted by codepoint.
    std::vector<Glyph> glyphs_;
    /// Sorted by left, then right.
    std::vector<Kerning> kerning_;
};

}  // namespace weave
