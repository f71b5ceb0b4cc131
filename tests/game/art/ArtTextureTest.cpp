/*
 * Checks the images drawn by the art code: icons, rounded rectangles, the sunburst and the
 * palette, plus the painter beneath them. The texture tests each build a fresh cache, ask it for
 * an image and read the RGBA bytes directly, so no renderer is involved. Most judge a picture by
 * its alpha channel, through counts, single pixels or sums per half. The last test needs no cache:
 * it paints the same shapes along two routes and demands identical bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/render/Texture.h"
#include "game/art/Art.h"
#include "game/art/Cache.h"
#include "game/art/Palette.h"
#include "game/art/Raster.h"

using namespace weave;

namespace {

const char* const kIconNames[] = {"play",  "restart",  "character", "upgrade",    "settings",
                                  "back",  "sound_on", "sound_off", "music_on",   "music_off",
                                  "share", "facebook", "rate",      "gift",       "video",
                                  "coin",  "health",   "lock",      "arrow_left", "arrow_right"};

// Rows lie one after another with four bytes a pixel, alpha last: in a texture 10 wide, pixel (3,
// 2) has its alpha at (2 * 10 + 3) * 4 + 3 = 95. Nothing checks the range, so callers must keep x
// and y inside the texture.
uint8_t alphaAt(const Texture& t, int x, int y) {
    return t.rgba[static_cast<size_t>((y * t.width + x) * 4 + 3)];
}

}  // namespace

TEST(ArtTextures, IconsAreDistinctWhiteShapesWithSoftEdges) {
    art::Cache cache;
    std::set<std::vector<uint8_t>> seen;
    auto disc = art::icon(cache, "no such icon");
    // The image given for an unknown name goes in first, so a listed icon that fell back to it
    // would fail the insert below, just as two equal icons would.
    seen.insert(disc->rgba);
    for (const char* name : kIconNames) {
        SCOPED_TRACE(name);
        auto t = art::icon(cache, name);
        ASSERT_EQ(t->width, t->height);
        ASSERT_EQ(t->rgba.size(), static_cast<size_t>(t->width * t->height * 4));
        int opaque = 0, partial = 0;
        for (size_t i = 0; i < t->rgba.size(); i += 4) {
            ASSERT_EQ(t->rgba[i], 255);
            ASSERT_EQ(t->rgba[i + 1], 255);
            ASSERT_EQ(t->rgba[i + 2], 255);
            uint8_t a = t->rgba[i + 3];
            opaque += a == 255;
            partial += a > 0 && a < 255;
        }
        EXPECT_GT(opaque, t->width * t->height / 16) << "a glyph bold enough to read small";
        EXPECT_GT(partial, t->width / 2) << "anti-aliased edges";
        EXPECT_EQ(alphaAt(*t, 0, 0), 0) << "fits inside a round button";
        EXPECT_TRUE(seen.insert(t->rgba).second) << "looks like another icon";
    }
    // These compare the returned handles, not pixels: a repeated request must give the same
    // texture object, and all unknown names must share one.
    EXPECT_EQ(art::icon(cache, "play"), art::icon(cache, "play"));
    EXPECT_EQ(art::icon(cache, "nope"), art::icon(cache, "also not"));
}

TEST(ArtTextures, IconsThatPointDoSo) {
    art::Cache cache;
    // Mass on the side they point to: the left arrow's on the left, and so on.
    auto balance = [&cache](const char* name) {
        auto t = art::icon(cache, name);
        double left = 0, right = 0;
        for (int y = 0; y < t->height; ++y) {
            // The conditional yields a reference to one of the two sums, so each pixel's alpha is
            // added to the half it lies in.
            for (int x = 0; x < t->width; ++x) (x < t->width / 2 ? left : right) += alphaAt(*t, x, y);
        }
        return right - left;
    };
    EXPECT_LT(balance("arrow_left"), 0);
    EXPECT_GT(balance("arrow_right"), 0);
    EXPECT_LT(balance("back"), 0);
}

TEST(ArtTextures, RoundedRectsNineSliceWithRoundCorners) {
    art::Cache cache;
    for (int r : {4, 16, 40}) {
        auto t = art::roundedRect(cache, r);
        SCOPED_TRACE(r);
        // Two corners of radius r with four pixels between them: r = 16 gives a side of 36, with
        // mid = 18 and last = 35.
        ASSERT_EQ(t->width, 2 * r + 4);
        ASSERT_EQ(t->height, 2 * r + 4);
        int mid = t->width / 2, last = t->width - 1;
        EXPECT_EQ(alphaAt(*t, 0, 0), 0);
        EXPECT_EQ(alphaAt(*t, last, last), 0);
        for (auto [x, y] : {std::pair{mid, mid}, {0, mid}, {mid, 0}, {last, mid}, {mid, last}}) {
            EXPECT_EQ(alphaAt(*t, x, y), 255) << x << ", " << y << ": edges stay solid to stretch";
        }
        // The corner's arc: solid one pixel inside it along the diagonal, clear outside.
        int inside = static_cast<int>(std::lround(r - r / std::sqrt(2.0) + 1));
        EXPECT_EQ(alphaAt(*t, inside, inside), 255);
    }
    EXPECT_EQ(art::roundedRect(cache, 12), art::roundedRect(cache, 12));
}

TEST(ArtTextures, SunburstHasRaysRoundABrightCentre) {
    art::Cache cache;
    auto t = art::sunburst(cache);
    int c = t->width / 2;
    EXPECT_EQ(alphaAt(*t, c, c), 255);
    EXPECT_EQ(alphaAt(*t, 0, 0), 0);
    // Round a circle half-way out the rays alternate with gaps.
    int changes = 0;
    bool wasRay = false;
    // Half-degree steps, with i = 720 back at the starting point. Closing the circle this way
    // counts a ray edge that falls between the last step and the first.
    for (int i = 0; i <= 720; ++i) {
        double a = i * 3.14159265358979 / 360;
        int x = c + static_cast<int>(std::lround(std::cos(a) * c * 0.5));
        int y = c + static_cast<int>(std::lround(std::sin(a) * c * 0.5));
        bool ray = alphaAt(*t, x, y) > 100;
        // The first sample has no predecessor, so it only sets wasRay; otherwise starting on a ray
        // would count as a change.
        if (i > 0 && ray != wasRay) ++changes;
        wasRay = ray;
    }
    // Each ray adds one change on entering and one on leaving, so 32 changes mean 16 rays and 16
    // gaps.
    EXPECT_EQ(changes, 32);
}

TEST(ArtTextures, PaletteCellsHoldTheirSwatchColours) {
    art::Cache cache;
    auto t = art::paletteTexture(cache);
    for (auto s : {art::Swatch::White, art::Swatch::Asphalt, art::Swatch::BrightRed, art::Swatch::Stripe}) {
        Vec2 uv = art::swatchUv(s);
        // Truncation picks the pixel that contains the UV point, and v runs the same way as the
        // rows, with no flip. The tolerance of 1 below allows for rounding when a colour becomes a
        // byte.
        int x = static_cast<int>(uv.x * t->width), y = static_cast<int>(uv.y * t->height);
        Color c = art::swatchColor(s);
        const uint8_t* px = &t->rgba[static_cast<size_t>((y * t->width + x) * 4)];
        EXPECT_NEAR(px[0], c.r * 255, 1);
        EXPECT_NEAR(px[1], c.g * 255, 1);
        EXPECT_NEAR(px[2], c.b * 255, 1);
    }
    EXPECT_FALSE(t->mipmaps) << "mipmaps would blend neighbouring cells";
}

// Shapes are painted a tile at a time where no edge comes near; the result must be the
// pixel-by-pixel painting exactly, for unions, differences, thin strokes and sizes that do
// not divide into tiles.
TEST(ArtTextures, ShapesPaintAsPixelByPixel) {
    using namespace art::raster;
    // A shape function is negative inside and positive outside, as the last two entries show. So
    // min joins two shapes, max with a negated shape cuts it out, and fabs(d) - 0.04 keeps a band
    // on both sides of an outline.
    const std::pair<const char*, Shape> shapes[] = {
        {"circle",
         [](Vec2 p) {
             return circle(p, {0.1f, -0.2f}, 0.55f);
         }},
        {"ring",
         [](Vec2 p) {
             return std::fabs(circle(p, {0, 0}, 0.7f)) - 0.04f;
         }},
        {"box minus circle",
         [](Vec2 p) {
             return std::max(box(p, {0, 0}, {0.8f, 0.5f}), -circle(p, {0.3f, 0}, 0.3f));
         }},
        {"hairline",
         [](Vec2 p) {
             return segment(p, {-0.9f, -0.8f}, {0.85f, 0.9f}, 0.003f);
         }},
        {"union of triangles",
         [](Vec2 p) {
             return std::min(polygon(p, {{-0.9f, -0.9f}, {0.2f, -0.7f}, {-0.5f, 0.6f}}),
                             polygon(p, {{0.9f, 0.9f}, {-0.1f, 0.2f}, {0.8f, -0.4f}}));
         }},
        {"everything", [](Vec2) { return -1.0f; }},
        {"nothing", [](Vec2) { return 1.0f; }},
    };
    for (int size : {128, 30, 5}) {
        for (const auto& [name, shape] : shapes) {
            auto tiled = paintShape(name, size, shape);
            // The reference: coverage is worked out from the shape for every pixel, with no tile
            // shortcut.
            auto each = paint(name, size, [&](Vec2 p, float pixel) { return coverage(shape(p), pixel); });
            EXPECT_EQ(tiled->rgba, each->rgba) << name << " at " << size << " px";
            EXPECT_EQ(tiled->mipmaps, each->mipmaps) << name;
        }
    }
}
