#pragma once
// The parts of the gameplay scene's screens, each laid out under the screens' canvas and
// wired into the screen controller's fields and handlers.

#include <functional>

#include "game/screens/UIManager.h"

namespace weave {
class Transform;
class World;
}  // namespace weave

/// A button's click that plays the button sound, then calls the screen controller's handler.
inline std::function<void()> withSound(UIManager& ui, void (UIManager::*handler)()) {
    UIManager* u = &ui;
    return [u, handler] {
        u->PlayButtonSound();
        (u->*handler)();
    };
}

/// Health bar with its numbers, elapsed-time score and coin balance.
void layOutHud(weave::World& world, UIManager& ui, weave::Transform& canvas);
/// The dimmed revive offer: countdown circle, Revive and Skip.
void layOutReviveOffer(weave::World& world, UIManager& ui, weave::Transform& canvas);
/// Title menu and game-over screen in one panel, with the icon row and its two groups.
void layOutGameOverMenu(weave::World& world, UIManager& ui, weave::Transform& canvas);
/// The coins popup with its sunburst, over everything else.
void layOutCoinsPopup(weave::World& world, UIManager& ui, weave::Transform& canvas);
