/*
 * Holds the colour of every swatch in one compile-time table and serves it in three forms: a plain
 * colour, a texture coordinate and a small generated texture. All three rest on one rule, that a
 * swatch's enum value is its cell index, counted along the columns and then down the rows. The
 * texture painter and the coordinate lookup each apply that layout separately, so a change to one
 * must be matched in the other or meshes pick up the wrong colours.
 */
#include "game/art/Palette.h"

#include <array>
#include <memory>

#include "engine/render/Texture.h"
#include "game/art/Cache.h"

namespace art {

using weave::Color;

namespace {

// 8 columns by 8 rows give 64 cells, which is also the exact length of the table.
constexpr int kCells = kPaletteColumns * kPaletteRows;

// The swatch is stored only so that the order can be checked at compile time; lookups go by
// position and read just the colour.
struct Cell {
    Swatch swatch;
    Color color;
};

/// Listed in the order of `Swatch`, which the check below holds it to.
constexpr std::array<Cell, kCells> kTable = {{
    // neutrals
    {Swatch::White, {1.00f, 1.00f, 1.00f}},
    {Swatch::OffWhite, {0.95f, 0.94f, 0.90f}},
    {Swatch::LightGrey, {0.78f, 0.79f, 0.80f}},
    {Swatch::Grey, {0.55f, 0.56f, 0.58f}},
    {Swatch::DarkGrey, {0.30f, 0.31f, 0.33f}},
    {Swatch::Asphalt, {0.22f, 0.23f, 0.25f}},
    {Swatch::Tyre, {0.10f, 0.10f, 0.11f}},
    {Swatch::Black, {0.03f, 0.03f, 0.04f}},
    // vehicle parts and track
    {Swatch::Glass, {0.16f, 0.24f, 0.33f}},
    {Swatch::Headlight, {1.00f, 0.96f, 0.74f}},
    {Swatch::TailLight, {0.90f, 0.08f, 0.10f}},
    {Swatch::Chrome, {0.85f, 0.88f, 0.92f}},
    {Swatch::Rim, {0.62f, 0.64f, 0.68f}},
    {Swatch::KerbRed, {0.85f, 0.18f, 0.16f}},
    {Swatch::KerbWhite, {0.96f, 0.96f, 0.94f}},
    {Swatch::Concrete, {0.70f, 0.70f, 0.68f}},
    // countryside
    {Swatch::Grass, {0.42f, 0.70f, 0.30f}},
    {Swatch::LeafLight, {0.45f, 0.78f, 0.28f}},
    {Swatch::LeafDark, {0.22f, 0.55f, 0.22f}},
    {Swatch::Trunk, {0.45f, 0.30f, 0.18f}},
    {Swatch::FenceWood, {0.66f, 0.48f, 0.30f}},
    {Swatch::Bush, {0.30f, 0.62f, 0.26f}},
    {Swatch::BarnRed, {0.72f, 0.18f, 0.14f}},
    {Swatch::BarnRoof, {0.35f, 0.26f, 0.24f}},
    // desert and snow
    {Swatch::SandLight, {0.96f, 0.84f, 0.60f}},
    {Swatch::RockLight, {0.82f, 0.56f, 0.38f}},
    {Swatch::RockDark, {0.62f, 0.38f, 0.26f}},
    {Swatch::Cactus, {0.36f, 0.62f, 0.30f}},
    {Swatch::CactusDark, {0.24f, 0.46f, 0.22f}},
    {Swatch::Snow, {0.96f, 0.98f, 1.00f}},
    {Swatch::Ice, {0.78f, 0.88f, 0.98f}},
    {Swatch::PineDark, {0.12f, 0.36f, 0.28f}},
    // city
    {Swatch::BuildingGrey, {0.66f, 0.68f, 0.70f}},
    {Swatch::BuildingBrick, {0.70f, 0.40f, 0.32f}},
    {Swatch::BuildingBlue, {0.46f, 0.56f, 0.68f}},
    {Swatch::BuildingBeige, {0.86f, 0.78f, 0.64f}},
    {Swatch::WindowLit, {1.00f, 0.86f, 0.46f}},
    {Swatch::WindowDark, {0.20f, 0.26f, 0.36f}},
    {Swatch::Roof, {0.38f, 0.38f, 0.40f}},
    {Swatch::Pine, {0.18f, 0.48f, 0.34f}},
    // bright bodies
    {Swatch::BrightRed, {0.95f, 0.16f, 0.18f}},
    {Swatch::BrightOrange, {1.00f, 0.52f, 0.08f}},
    {Swatch::BrightYellow, {1.00f, 0.84f, 0.10f}},
    {Swatch::BrightLime, {0.52f, 0.90f, 0.12f}},
    {Swatch::BrightCyan, {0.10f, 0.80f, 0.92f}},
    {Swatch::BrightBlue, {0.14f, 0.42f, 0.98f}},
    {Swatch::BrightPurple, {0.62f, 0.26f, 0.92f}},
    {Swatch::BrightPink, {1.00f, 0.36f, 0.70f}},
    // muted bodies
    {Swatch::MutedSlate, {0.42f, 0.48f, 0.58f}},
    {Swatch::MutedOlive, {0.52f, 0.54f, 0.40f}},
    {Swatch::MutedTan, {0.70f, 0.62f, 0.50f}},
    {Swatch::MutedRose, {0.66f, 0.50f, 0.52f}},
    {Swatch::MutedSteel, {0.58f, 0.60f, 0.62f}},
    {Swatch::MutedTeal, {0.38f, 0.54f, 0.54f}},
    {Swatch::MutedMaroon, {0.50f, 0.30f, 0.32f}},
    {Swatch::MutedBeige, {0.80f, 0.76f, 0.66f}},
    // pickups, lamps and trims
    {Swatch::Gold, {1.00f, 0.80f, 0.20f}},
    {Swatch::GoldDark, {0.85f, 0.58f, 0.10f}},
    {Swatch::HealthGreen, {0.22f, 0.80f, 0.36f}},
    {Swatch::HealthDark, {0.12f, 0.56f, 0.24f}},
    {Swatch::LampPole, {0.34f, 0.36f, 0.40f}},
    {Swatch::LampHousing, {0.20f, 0.21f, 0.24f}},
    {Swatch::Carrot, {1.00f, 0.50f, 0.12f}},
    {Swatch::Stripe, {0.97f, 0.97f, 0.97f}},
}};

// Compares each entry's swatch with its index. A forgotten row is caught too: the array's tail is
// then zero-filled, and a zero swatch is White, which matches only index 0.
constexpr bool inSwatchOrder() {
    for (int i = 0; i < kCells; ++i) {
        if (static_cast<int>(kTable[static_cast<size_t>(i)].swatch) != i) return false;
    }
    return true;
}
static_assert(inSwatchOrder(), "the palette table must follow the Swatch order");
// Stripe has to stay the last swatch, at 63. Inserting another before it moves it to 64 and stops
// the build until the grid grows.
static_assert(static_cast<int>(Swatch::Stripe) == kCells - 1, "every swatch has a cell");

// Adding 0.5 makes the truncating cast round to nearest: 0.55 gives 140.25, then 140.75, stored as
// 140. Clamping first keeps the cast within a byte, since 1.0 gives 255.5 and so 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(weave::clamp01(v) * 255.0f + 0.5f); }

std::shared_ptr<weave::Texture> makePalette() {
    auto tex = std::make_shared<weave::Texture>();
    tex->name = "palette";
    tex->width = kPaletteColumns * kPaletteCellPixels;
    tex->height = kPaletteRows * kPaletteCellPixels;
    // Two halvings would already shrink a 4-pixel cell to one pixel, and a third would average
    // neighbouring cells.
    tex->mipmaps = false;
    tex->rgba.resize(static_cast<size_t>(tex->width * tex->height * 4));
    for (int y = 0; y < tex->height; ++y) {
        for (int x = 0; x < tex->width; ++x) {
            // Integer division maps a block of 4 by 4 pixels to one cell: pixel (5, 9) is column
            // 1, row 2, so index 2 * 8 + 1 = 17, LeafLight.
            const Color& c = kTable[static_cast<size_t>((y / kPaletteCellPixels) * kPaletteColumns +
                                                        x / kPaletteCellPixels)]
                                 .color;
            uint8_t* px = &tex->rgba[static_cast<size_t>((y * tex->width + x) * 4)];
            px[0] = toByte(c.r);
            px[1] = toByte(c.g);
            px[2] = toByte(c.b);
            px[3] = 255;
        }
    }
    return tex;
}

}  // namespace

Color swatchColor(Swatch s) { return kTable[static_cast<size_t>(s)].color; }

// The added half lands on the cell's centre. Glass is index 8, so column 0, row 1, giving (0.5 /
// 8, 1.5 / 8) = (0.0625, 0.1875).
weave::Vec2 swatchUv(Swatch s) {
    int i = static_cast<int>(s);
    return {(static_cast<float>(i % kPaletteColumns) + 0.5f) / kPaletteColumns,
            (static_cast<float>(i / kPaletteColumns) + 0.5f) / kPaletteRows};
}

TexturePtr paletteTexture(Cache& cache) { return once(cache.palette, makePalette); }

}  // namespace art
