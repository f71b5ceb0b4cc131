/*
 * Checks the mipmap chain of a texture: its level sizes, the averaging of texels, and the flag
 * that says whether the chain still matches the pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture.h"

using weave::Texture;

namespace {

Texture filled(int width, int height, uint8_t value) {
    Texture t;
    t.width = width;
    t.height = height;
    t.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, value);
    return t;
}

}  // namespace

TEST(TextureMipmaps, EveryLevelDownToOneTexelHalvesTheOneAbove) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> levels;
    };
    const Case cases[] = {
        {4, 4, {{2, 2}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},  // odd sizes round down
        {1, 7, {{1, 3}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        Texture t = filled(c.width, c.height, 200);
        t.makeMipmaps();
        // A fatal check, since the loop below indexes mipLevels by the expected count. A side
        // already at 1 stays there, so 1 x 7 goes to 1 x 3 and then to 1 x 1.
        ASSERT_EQ(t.mipLevels.size(), c.levels.size()) << c.width << "x" << c.height;
        for (size_t i = 0; i < c.levels.size(); ++i) {
            const Texture::Level& level = t.mipLevels[i];
            EXPECT_EQ(std::make_pair(level.width, level.height), c.levels[i]);
            EXPECT_EQ(level.rgba,
                      std::vector<uint8_t>(static_cast<size_t>(level.width * level.height * 4), 200))
                << "a flat colour stays that colour";
        }
        // Holds for 1 x 1 too, so an empty level list can still count as current.
        EXPECT_TRUE(t.hasCurrentMipmaps());
    }
}

TEST(TextureMipmaps, ALevelIsTheRoundedMeanOfTheTexelsItCoversAndGoesStaleWithThePixels) {
    // 2 x 2: a white texel and three black, in every channel.
    Texture t = filled(2, 2, 0);
    for (int c = 0; c < 4; ++c) t.rgba[static_cast<size_t>(c)] = 255;
    EXPECT_FALSE(t.hasCurrentMipmaps());
    t.makeMipmaps();
    ASSERT_EQ(t.mipLevels.size(), 1u);
    // (255 + 0 + 0 + 0) / 4 is 63.75, which rounds to 64; truncating would give 63.
    EXPECT_EQ(t.mipLevels[0].rgba, std::vector<uint8_t>(4, 64));

    ++t.version;  // new pixels
    EXPECT_FALSE(t.hasCurrentMipmaps());
}
