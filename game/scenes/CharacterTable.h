#pragma once
// The characters the player can drive, one row each, in roster order: the row's position is
// the character's roster index. The roster, the vehicle's first look and the character
// screen's stage are all made from this table, so a new character is one new row.

#include <array>

#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/art/VehicleBodies.h"

struct CharacterRow {
    /// Upper case; also the character's unlock key, so it must not equal another stored key.
    const char* name;
    /// Coins needed to unlock.
    int price;
    bool isFree;
    /// Its car; the two trails start at this body's rear lights (art::carTrailAnchor).
    art::CarStyle look;
};

inline constexpr std::array<CharacterRow, 6> kCharacterTable = {{
    {"HATCHBACK", 0, true, {art::BodyShape::Hatchback, art::Swatch::BrightRed}},
    {"ROADSTER", 100, false, {art::BodyShape::SportsCar, art::Swatch::BrightYellow}},
    {"PICKUP", 250, false, {art::BodyShape::Pickup, art::Swatch::BrightOrange}},
    {"VAN", 400, false, {art::BodyShape::Van, art::Swatch::BrightCyan}},
    {"MUSCLE", 600, false, {art::BodyShape::MuscleCar, art::Swatch::BrightPurple}},
    {"RALLY", 900, false, {art::BodyShape::Suv, art::Swatch::BrightLime}},
}};
