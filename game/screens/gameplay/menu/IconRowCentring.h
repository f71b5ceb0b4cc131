#pragma once
// Keeps the icon row's buttons centred on an upright screen whichever of them show: the
// settings group has no vibration switch where nothing vibrates, and the install button comes
// and goes. Only buttons on the row's own line count (not the privacy button above it), and
// of the two groups only the one the gear has opened. The row slides there rather than jumps.
// The landscape frames are left alone: sideways the items have places of their own.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"

namespace weave {
class Animator;
class RectTransform;
}  // namespace weave
namespace menu {
struct IconRow;
}

class IconRowCentring : public weave::ComponentOf<IconRowCentring> {
public:
    weave::Link<weave::RectTransform> row{this};
    /// The settings group, open while it is in `settingsShownState`; the other group (the
    /// services) shows otherwise.
    weave::Link<weave::Animator> settingsGroup{this};
    std::string settingsShownState;
    /// How quickly the row closes on its centre, per second.
    float rate = 14;

    void Update() override;

private:
    /// The centre of the buttons shown, in the row's reference pixels; false when none show.
    bool shownCentre(float& centre) const;

    float homeX_ = 0, shift_ = 0;
    bool placed_ = false;
};

/// The row's places beyond its upright line (IconRowCentringLayout.cpp): its landscape
/// frames, and the centring above on the row `row` lies in.
void layOutIconRowPlaces(const menu::IconRow& row, weave::Animator& settingsGroup,
                         const std::string& settingsShownState);
