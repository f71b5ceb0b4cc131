/*
 * Takes DefaultFont::load through three outcomes: bytes of an atlas built and serialized in the
 * test, four bytes that form no atlas, and no bytes, where it falls back to the baked-in atlas.
 * Each test reads the result from the FontAtlas and error string passed to load.
 */
#include <gtest/gtest.h>

#include "engine/render/DefaultFont.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TestFont.h"

using namespace weave;

TEST(DefaultFontTest, AProvidedAtlasIsUsedInsteadOfTheBakedInOne) {
    std::vector<uint8_t> ttf = testfont::ttfBytes();
    if (ttf.empty()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    const std::vector<uint32_t> digits = {'0', '1', '2'};
    FontAtlas small;
    std::string error;
    ASSERT_TRUE(FontAtlas::fromTtf(ttf, 24, digits, small, error)) << error;
    const std::vector<uint8_t> bytes = small.serialize();

    FontAtlas loaded;
    ASSERT_TRUE(DefaultFont::load(loaded, error, bytes)) << error;
    // Both values come from the bytes handed in. The baked-in atlas holds letters as well as
    // digits, so falling back to it would fail the count of three.
    EXPECT_EQ(loaded.glyphs().size(), 3u);
    EXPECT_FLOAT_EQ(loaded.pixelHeight(), 24);
}

TEST(DefaultFontTest, SaysWhatWentWrong) {
    FontAtlas out;
    std::string error;
    const std::vector<uint8_t> garbage = {1, 2, 3, 4};
    EXPECT_FALSE(DefaultFont::load(out, error, garbage));
    EXPECT_NE(error.find("provided"), std::string::npos) << error;
}

TEST(DefaultFontTest, TheBakedInAtlasHoldsEveryCharacterTheGameWrites) {
    FontAtlas out;
    std::string error;
    ASSERT_TRUE(DefaultFont::load(out, error)) << error;
    EXPECT_FLOAT_EQ(out.pixelHeight(), DefaultFont::kBakePixelHeight);
    // Texts from the screens and the digits and signs that numbers print with.
    for (char c : std::string("WEAVE PLAY BEST: 00:01:15 LEVEL : 3 Revive Skip Gift +-.,%/"))
        EXPECT_NE(out.glyph(static_cast<uint32_t>(c)), nullptr) << c;
    EXPECT_EQ(out.glyph(0x2603), nullptr) << "only the glyphs the game uses";
}
