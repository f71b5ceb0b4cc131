#pragma once
// The measures of the title menu and game-over panel (MenuLayout.cpp), for the layouts of
// the features that join it.

#include <vector>

#include "engine/core/Math.h"
#include "game/screens/kit/ScreenKit.h"

namespace weave {
class RectTransform;
}

namespace menu {

inline constexpr weave::Vec2 kIconSize{screenkit::kMinButtonSide, screenkit::kMinButtonSide};
/// Reference pixels between two slots of the icon row.
inline constexpr float kIconStep = 164;
/// On a landscape screen the menu stands in two columns: titles and records on the left,
/// the big button and the rewards on the right, the icon row under the left column.
inline constexpr float kLeftColumn = -480, kRightColumn = 480;
/// Sideways, above the screen's centre: the big Play / Restart button's centre; below it: the
/// icon row's line (300 above the bottom of a 16:9 screen, clear of the banner, level with
/// the gift's row).
inline constexpr float kLandscapeActionY = 100, kLandscapeIconRowY = -240;
/// Sideways, how far above the row's line the privacy button stands: low, under the best
/// score.
inline constexpr float kLandscapePrivacyRise = 146;

/// The icon row as laid out, for a button to join.
struct IconRow {
    /// The row's own elements; the first is the leftmost.
    std::vector<weave::RectTransform*> members;
    /// The elements inside its groups.
    std::vector<weave::RectTransform*> groupItems;
    int slots = 0;
    /// Reference pixels between two slots; the size of one button.
    float step = 0;
    weave::Vec2 size;
};

}  // namespace menu

/// The row's places beyond its upright line (IconRowPlacesLayout.cpp): its landscape frames.
void layOutIconRowPlaces(const menu::IconRow& row);
