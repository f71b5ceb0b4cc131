/*
 * Checks text measuring, alignment, atlas coordinates and UTF-8 decoding against the shared test
 * font. Expected values are computed from the font's own metrics, scaled by the requested line
 * height over font.lineHeight(), so no pixel sizes are fixed here. Layout appends one quad per
 * visible glyph, and the tests work back from quad edges to pen positions and baselines. The y
 * axis points up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/TestFont.h"
#include "engine/render/TextLayout.h"

using namespace weave;

TEST(TextLayout, WidthFollowsTheGlyphsAndTheSize) {
    REQUIRE_TEST_FONT();
    float lineHeight = 48;
    float w = TextLayout::measure(font, "00:01:15", lineHeight);
    EXPECT_GT(w, 0);
    // Width is proportional to the line height, so doubling the height doubles the width.
    EXPECT_NEAR(TextLayout::measure(font, "00:01:15", 2 * lineHeight), 2 * w, 1e-3f);
    EXPECT_GT(TextLayout::measure(font, "WWW", lineHeight), TextLayout::measure(font, "iii", lineHeight));
    // A pair's width is both advances plus their kerning, at the line's scale.
    float scale = lineHeight / font.lineHeight();
    float expected = (font.glyph('A')->advance + font.kerning('A', 'V') + font.glyph('V')->advance) * scale;
    EXPECT_NEAR(TextLayout::measure(font, "AV", lineHeight), expected, 1e-3f);
    // The widest line counts.
    EXPECT_FLOAT_EQ(TextLayout::measure(font, "ab\nabcdef\nabc", lineHeight),
                    TextLayout::measure(font, "abcdef", lineHeight));
    EXPECT_EQ(TextLayout::measure(font, "", lineHeight), 0);
}

TEST(TextLayout, AlignsEachLineInItsBox) {
    REQUIRE_TEST_FONT();
    const Vec2 box{600, 100};
    const float size = 40;
    float width = TextLayout::measure(font, "Revive", size);
    struct Case {
        TextAlign align;
        float penStart;
    };
    // The free space is the box width less the text width. For a text 200 wide in the box of 600,
    // the pen starts at 0, 200 or 400.
    const Case cases[] = {
        {TextAlign::Left, 0},
        {TextAlign::Center, (box.x - width) / 2},
        {TextAlign::Right, box.x - width},
    };
    for (const Case& c : cases) {
        std::vector<TextLayout::Quad> quads;
        TextLayout::layout(font, "Revive", size, c.align, box, quads);
        ASSERT_EQ(quads.size(), 6u);
        // The glyph cells start at the pen plus the first glyph's bearing.
        float scale = size / font.lineHeight();
        EXPECT_NEAR(quads.front().min.x, c.penStart + font.glyph('R')->left * scale, 1e-3f) << int(c.align);
    }
}

TEST(TextLayout, CentresTheBlockVertically) {
    REQUIRE_TEST_FONT();
    const Vec2 box{400, 300};
    const float size = 50;
    float scale = size / font.lineHeight();
    // Descent is negative, so half the sum is the middle of the ink measured from the baseline. An
    // ascent of 30 and a descent of -10 put it 10 above the baseline, before scaling.
    float inkMiddle = (font.ascent() + font.descent()) * 0.5f * scale;
    // One line: its ink box (ascent to descent) is centred on the box.
    std::vector<TextLayout::Quad> one;
    TextLayout::layout(font, "H", size, TextAlign::Center, box, one);
    ASSERT_EQ(one.size(), 1u);
    // The quad's upper edge is the baseline plus the scaled glyph top, so subtracting that gives
    // the baseline back.
    float baseline = one[0].max.y - font.glyph('H')->top * scale;
    EXPECT_NEAR(baseline + inkMiddle, box.y / 2, 1e-3f);
    // Two lines: one line height apart, symmetric about the middle.
    std::vector<TextLayout::Quad> two;
    TextLayout::layout(font, "H\nH", size, TextAlign::Center, box, two);
    ASSERT_EQ(two.size(), 2u);
    float first = two[0].max.y - font.glyph('H')->top * scale;
    float second = two[1].max.y - font.glyph('H')->top * scale;
    // The first line is the higher one, which makes this difference positive.
    EXPECT_NEAR(first - second, size, 1e-3f);
    // The mean of both baselines must sit where the baseline of a single line would.
    EXPECT_NEAR((first + second) / 2 + inkMiddle, box.y / 2, 1e-3f);
    EXPECT_NEAR(two[0].min.x, two[1].min.x, 1e-4f);
}

TEST(TextLayout, QuadsMapToTheirAtlasCells) {
    REQUIRE_TEST_FONT();
    std::vector<TextLayout::Quad> quads;
    TextLayout::layout(font, "g", 56, TextAlign::Left, {100, 100}, quads);
    ASSERT_EQ(quads.size(), 1u);
    const FontAtlas::Glyph* g = font.glyph('g');
    // Cell positions are in texels, and dividing by the atlas size brings them into the range 0 to
    // 1.
    EXPECT_FLOAT_EQ(quads[0].uvMin.x, float(g->x) / float(font.width()));
    EXPECT_FLOAT_EQ(quads[0].uvMax.y, float(g->y + g->height) / float(font.height()));
    float scale = 56 / font.lineHeight();
    // The quad spans the whole cell, not just the ink, because the cell's texels are stretched
    // over it.
    EXPECT_NEAR(quads[0].max.x - quads[0].min.x, g->width * scale, 1e-3f);
    EXPECT_NEAR(quads[0].max.y - quads[0].min.y, g->height * scale, 1e-3f);
}

TEST(TextLayout, DecodesUtf8AndStandsInForMissingGlyphs) {
    struct Case {
        std::string bytes;
        std::vector<uint32_t> codepoints;
    };
    const Case cases[] = {
        {"A1", {'A', '1'}},
        {"21\xC2\xB0", {'2', '1', 0xB0}},  // degree sign
        {"\xE2\x80\xA6", {0x2026}},        // ellipsis
        {"\xF0\x9F\x9A\x97", {0x1F697}},   // a car, four bytes
        {"\xC2", {0xFFFD}},                // cut short
        {"\x80!", {0xFFFD, '!'}},          // a stray continuation byte
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // The loop has no step of its own: nextCodepoint moves `at` forward. It must advance on
        // malformed bytes too, or this would never end.
        for (size_t at = 0; at < c.bytes.size();) got.push_back(TextLayout::nextCodepoint(c.bytes, at));
        EXPECT_EQ(got, c.codepoints) << c.bytes;
    }
    // Placed after the decoding cases, which need no font and so run even where the rest is
    // skipped.
    REQUIRE_TEST_FONT();
    // A car is not in the bake: it takes the place and width of a '?'.
    EXPECT_FLOAT_EQ(TextLayout::measure(font, "\xF0\x9F\x9A\x97", 40), TextLayout::measure(font, "?", 40));
}
