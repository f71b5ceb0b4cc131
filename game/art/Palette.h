#pragma once
// The palette every look is painted from: one small texture of flat colour cells. A look's
// triangles carry the UV of a cell centre and white vertex colours, so the material alone
// decides whether it shows its colours, plain white (no texture) or black.
//
// UV (0, 0) is the first row in memory, as OpenGL samples a texture uploaded rows first.

#include <cstdint>

#include "engine/core/Math.h"
#include "game/art/Art.h"

namespace art {

/// One palette cell. Rows group the cells by theme; the order is the texture's layout.
enum class Swatch : uint8_t {
    // neutrals
    White,
    OffWhite,
    LightGrey,
    Grey,
    DarkGrey,
    Asphalt,
    Tyre,
    Black,
    // vehicle parts and track
    Glass,
    Headlight,
    TailLight,
    Chrome,
    Rim,
    KerbRed,
    KerbWhite,
    Concrete,
    // countryside
    Grass,
    LeafLight,
    LeafDark,
    Trunk,
    FenceWood,
    Bush,
    BarnRed,
    BarnRoof,
    // desert and snow
    SandLight,
    RockLight,
    RockDark,
    Cactus,
    CactusDark,
    Snow,
    Ice,
    PineDark,
    // city
    BuildingGrey,
    BuildingBrick,
    BuildingBlue,
    BuildingBeige,
    WindowLit,
    WindowDark,
    Roof,
    Pine,
    // the characters' bright body colours
    BrightRed,
    BrightOrange,
    BrightYellow,
    BrightLime,
    BrightCyan,
    BrightBlue,
    BrightPurple,
    BrightPink,
    // the traffic's muted body colours
    MutedSlate,
    MutedOlive,
    MutedTan,
    MutedRose,
    MutedSteel,
    MutedTeal,
    MutedMaroon,
    MutedBeige,
    // pickups, lamps and trims
    Gold,
    GoldDark,
    HealthGreen,
    HealthDark,
    LampPole,
    LampHousing,
    Carrot,
    Stripe,
};

inline constexpr int kPaletteColumns = 8;
inline constexpr int kPaletteRows = 8;
/// Pixels a cell side: enough that bilinear sampling at a cell centre never reaches a neighbour.
inline constexpr int kPaletteCellPixels = 4;

weave::Color swatchColor(Swatch s);
/// The centre of the swatch's cell.
weave::Vec2 swatchUv(Swatch s);
/// The shared palette texture (no mipmaps, so distant cells never blend).
TexturePtr paletteTexture(Cache& cache);

}  // namespace art
