#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/DefaultFont.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/TestFont.h"

using namespace weave;

namespace {

/// Leaves no provided atlas or font override behind for the next test.
class DefaultFontTest : public ::testing::Test {
protected:
    ~DefaultFontTest() override {
        DefaultFont::provide({});
        unsetenv("WEAVE_FONT");
    }
};

}  // namespace

TEST_F(DefaultFontTest, APrebakedAtlasIsUsedInsteadOfTheFontFile) {
    std::vector<uint8_t> ttf = testfont::ttfBytes();
    if (ttf.empty()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    const std::vector<uint32_t> digits = {'0', '1', '2'};
    FontAtlas small;
    std::string error;
    ASSERT_TRUE(FontAtlas::fromTtf(ttf, 24, digits, small, error)) << error;
    DefaultFont::provide(small.serialize());
    setenv("WEAVE_FONT", "/nonexistent/font.ttf", 1);  // not even looked at

    FontAtlas loaded;
    ASSERT_TRUE(DefaultFont::load(loaded, error)) << error;
    EXPECT_EQ(loaded.glyphs().size(), 3u);
    EXPECT_FLOAT_EQ(loaded.pixelHeight(), 24);
}

TEST_F(DefaultFontTest, SaysWhatWentWrong) {
    FontAtlas out;
    std::string error;
    setenv("WEAVE_FONT", "/nonexistent/font.ttf", 1);
    EXPECT_FALSE(DefaultFont::load(out, error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;

    DefaultFont::provide({1, 2, 3, 4});
    error.clear();
    EXPECT_FALSE(DefaultFont::load(out, error));
    EXPECT_NE(error.find("provided"), std::string::npos) << error;
}

TEST_F(DefaultFontTest, BakesTheSystemFontWhenNothingIsProvided) {
    if (testfont::ttfBytes().empty()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    FontAtlas out;
    std::string error;
    ASSERT_TRUE(DefaultFont::load(out, error)) << error;
    EXPECT_FLOAT_EQ(out.pixelHeight(), DefaultFont::kBakePixelHeight);
    EXPECT_NE(out.glyph(':'), nullptr);
}
