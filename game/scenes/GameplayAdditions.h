#pragma once
// The game's own additions to the gameplay scene's screens, each hooked into the layout of
// the part it joins: the pause button, the health bar's flash and the steering hint on the
// heads-up display, the pause panel, and on the menus the vibration switch and the install
// button.

#include <vector>

#include "engine/core/Math.h"

class UIManager;

namespace weave {
class RectTransform;
class Transform;
class World;
}  // namespace weave

/// On the heads-up display `hud`; the hint's component sits on `root`, which stays active.
void addPauseButton(weave::World& world, UIManager& ui, weave::Transform& hud);
void addHealthFlash(weave::World& world, UIManager& ui, weave::Transform& healthBarBack);
void addSteerHint(weave::World& world, weave::Transform& hud, weave::Transform& root);
/// The dimmed pause panel with its resume button, over the heads-up display.
void layOutPausePanel(weave::World& world, UIManager& ui, weave::Transform& canvas);

/// The vibration pair in the settings group, in the slot at `offset` of its centre.
void addVibrationSwitch(weave::World& world, UIManager& ui, weave::Transform& settingsGroup,
                        weave::Vec2 offset, weave::Vec2 size);
/// The icon row as laid out, for the install button to join.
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
/// The install button, in a slot left of the icon row, which closes up to make room while
/// the button shows.
void addInstallButton(weave::World& world, UIManager& ui, weave::Transform& menu, const IconRow& row);
