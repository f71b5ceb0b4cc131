/*
 * Follows a distance-field font atlas from baking through quantizing and storage to loading. Tests
 * that need the full bake share one const atlas through REQUIRE_TEST_FONT, which declares `font`
 * or skips the test, so a test that changes an atlas works on a copy. The subset test bakes its
 * own small atlas from the raw font bytes. The refusal test runs its junk cases before it asks for
 * the font, so they count even where the font is missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/FontAtlas.h"
#include "engine/render/TestFont.h"

using namespace weave;

namespace {
// Texels are one byte each, row after row without gaps, so the index is y * width + x. Nothing
// checks the range here: x and y must lie inside the atlas.
uint8_t texel(const FontAtlas& f, int x, int y) {
    return f.pixels()[size_t(y) * size_t(f.width()) + size_t(x)];
}
}  // namespace

TEST(FontAtlas, BakesEveryPrintableGlyphIntoItsOwnCell) {
    REQUIRE_TEST_FONT();
    // Descent is signed and lies below the baseline, so subtracting it adds its depth to the
    // ascent and gives the full baked height.
    EXPECT_NEAR(font.ascent() - font.descent(), DefaultFont::kBakePixelHeight, 0.5f);
    for (uint32_t c = 32; c < 127; ++c) ASSERT_NE(font.glyph(c), nullptr) << char(c);
    EXPECT_EQ(font.glyph(0x4E2D), nullptr);  // no CJK in the bake
    // Cells lie inside the texture and never overlap.
    const auto& glyphs = font.glyphs();
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const auto& a = glyphs[i];
        EXPECT_LE(a.x + a.width, font.width());
        EXPECT_LE(a.y + a.height, font.height());
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            const auto& b = glyphs[j];
            // Two cells are apart when one ends at or before the start of the other on either
            // axis. Touching is allowed: a cell at x 0 with width 10 is apart from one at x 10.
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
            // A cell of zero width, such as the space's, covers no texels, so its position cannot
            // clash with anything.
            EXPECT_TRUE(apart || a.width == 0 || b.width == 0) << a.codepoint << " and " << b.codepoint;
        }
    }
}

TEST(FontAtlas, TexelsAreDistancesFromTheOutline) {
    REQUIRE_TEST_FONT();
    // The middle of the bar of 'l' is ink, the padding around it is not.
    const FontAtlas::Glyph* l = font.glyph('l');
    ASSERT_NE(l, nullptr);
    int cx = l->x + l->width / 2, cy = l->y + l->height / 2;
    EXPECT_GT(texel(font, cx, cy), font.onEdge());
    // The cell's own corner lies in the padding, outside the outline, so it must read below the
    // edge value.
    EXPECT_LT(texel(font, l->x, l->y), font.onEdge());
    // Further from the ink reads lower.
    EXPECT_LE(texel(font, l->x, cy), texel(font, l->x + font.padding() / 2, cy));
    // A space has an advance but nothing to draw.
    const FontAtlas::Glyph* space = font.glyph(' ');
    ASSERT_NE(space, nullptr);
    EXPECT_GT(space->advance, 0);
    EXPECT_EQ(space->width, 0);
}

TEST(FontAtlas, SurvivesARoundTripThroughItsBytes) {
    REQUIRE_TEST_FONT();
    std::vector<uint8_t> bytes = font.serialize();
    FontAtlas copy;
    std::string error;
    ASSERT_TRUE(FontAtlas::deserialize(bytes, copy, error)) << error;
    EXPECT_EQ(copy.pixels(), font.pixels());
    EXPECT_EQ(copy.width(), font.width());
    EXPECT_FLOAT_EQ(copy.lineHeight(), font.lineHeight());
    EXPECT_EQ(copy.padding(), font.padding());
    ASSERT_EQ(copy.glyphs().size(), font.glyphs().size());
    // 0xB0, the degree sign, checks that glyphs outside ASCII survive too.
    for (uint32_t c : {uint32_t('A'), uint32_t('g'), 0xB0u}) {
        ASSERT_NE(copy.glyph(c), nullptr);
        EXPECT_EQ(copy.glyph(c)->x, font.glyph(c)->x);
        EXPECT_FLOAT_EQ(copy.glyph(c)->advance, font.glyph(c)->advance);
        EXPECT_FLOAT_EQ(copy.glyph(c)->top, font.glyph(c)->top);
    }
    for (auto [a, b] : {std::pair{'A', 'V'}, std::pair{'T', 'o'}, std::pair{'a', 'b'}})
        EXPECT_FLOAT_EQ(copy.kerning(uint32_t(a), uint32_t(b)), font.kerning(uint32_t(a), uint32_t(b)));
}

TEST(FontAtlas, QuantizingKeepsTheEdgeAndEmptySpaceAndMovesNoTexelFar) {
    REQUIRE_TEST_FONT();
    FontAtlas coarse = font;
    // 64 levels over 256 values are 4 apart, so rounding to the nearest one moves a texel by at
    // most 2: 101 goes to 100. The top level would be 256, which does not fit a byte, hence the
    // 255 allowed below.
    coarse.quantize(64);
    ASSERT_EQ(coarse.pixels().size(), font.pixels().size());
    bool moved = false;
    for (size_t i = 0; i < font.pixels().size(); ++i) {
        int before = font.pixels()[i], after = coarse.pixels()[i];
        ASSERT_LE(std::abs(after - before), 2) << "texel " << i;
        ASSERT_TRUE(after % 4 == 0 || after == 255) << after;
        // Zero is empty space and onEdge is the outline itself. If either drifted, blank areas
        // would gain a haze or the glyph shapes would grow or shrink.
        if (before == 0 || before == font.onEdge()) {
            ASSERT_EQ(after, before) << "texel " << i;
        }
        moved = moved || after != before;
    }
    // Without this check a quantize that did nothing would pass the loop above.
    EXPECT_TRUE(moved);
    // Fewer levels compress better, which is the point; a stored atlas reads back the same.
    FontAtlas copy;
    std::string error;
    ASSERT_TRUE(FontAtlas::deserialize(coarse.serialize(), copy, error)) << error;
    EXPECT_EQ(copy.pixels(), coarse.pixels());

    FontAtlas same = font;
    same.quantize(256);
    EXPECT_EQ(same.pixels(), font.pixels()) << "256 levels and more keep every texel";
}

TEST(FontAtlas, BakingOnlySomeGlyphsMakesASmallerAtlas) {
    std::vector<uint8_t> ttf = testfont::ttfBytes();
    if (ttf.empty()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    const std::vector<uint32_t> digits = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', '9'};
    FontAtlas small;
    std::string error;
    ASSERT_TRUE(FontAtlas::fromTtf(ttf, 32, digits, small, error)) << error;
    EXPECT_EQ(small.glyphs().size(), 11u);  // the repeated '9' once
    EXPECT_EQ(small.glyph('A'), nullptr);
    EXPECT_LT(small.serialize().size(), 64u * 1024u);
}

TEST(FontAtlas, RefusesWhatIsNoFontOrNoAtlas) {
    FontAtlas out;
    std::string error;
    const std::vector<uint8_t> junk(256, 7);
    const std::vector<uint32_t> glyphs = {'A'};
    EXPECT_FALSE(FontAtlas::fromTtf(junk, 32, glyphs, out, error));
    EXPECT_FALSE(error.empty());
    // Cleared so that the next check cannot pass on the message left by the failed bake.
    error.clear();
    EXPECT_FALSE(FontAtlas::deserialize(junk, out, error));
    EXPECT_FALSE(error.empty());

    const FontAtlas* font = testfont::atlas();
    if (!font) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    std::vector<uint8_t> bytes = font->serialize();
    // The cuts run from a few bytes at the start to a single byte missing at the end, so a reader
    // that checks just its first fields would not pass.
    for (size_t cut : {size_t(8), size_t(60), bytes.size() / 2, bytes.size() - 1}) {
        std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        error.clear();
        EXPECT_FALSE(FontAtlas::deserialize(truncated, out, error)) << "cut at " << cut;
    }
    std::vector<uint8_t> longer = bytes;
    // One surplus byte is refused as well: the data must end exactly where the atlas does.
    longer.push_back(0);
    EXPECT_FALSE(FontAtlas::deserialize(longer, out, error));
}
