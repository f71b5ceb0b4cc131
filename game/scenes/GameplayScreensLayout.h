#pragma once
// The parts of the gameplay scene's screens, each laid out under the screens' canvas and
// wired into the screen controller's fields and handlers.

class UIManager;

namespace weave {
class Transform;
class World;
}  // namespace weave

/// Health bar with its numbers, elapsed-time score and coin balance.
void layOutHud(weave::World& world, UIManager& ui, weave::Transform& canvas);
/// The dimmed revive offer: countdown circle, Revive and Skip.
void layOutReviveOffer(weave::World& world, UIManager& ui, weave::Transform& canvas);
/// Title menu and game-over screen in one panel, with the icon row and its two groups.
void layOutGameOverMenu(weave::World& world, UIManager& ui, weave::Transform& canvas);
/// The coins popup with its sunburst, over everything else.
void layOutCoinsPopup(weave::World& world, UIManager& ui, weave::Transform& canvas);
