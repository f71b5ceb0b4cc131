#pragma once
// The gameplay scene's screens, laid out under one canvas: what every layout of them is
// given, the events a feature of the game's own hears the screen controller by, and the
// layouts of the screen controller's own panels.
//
// A feature joins a screen with one line in that screen's layout (or, for a panel of its
// own, in buildGameplayScreens), calling its own layout file with this context.

#include <functional>

#include "engine/core/Event.h"
#include "game/screens/gameplay/UIManager.h"

namespace weave {
class Transform;
class World;
}  // namespace weave

struct GameplayCanvas {
    weave::World& world;
    UIManager& ui;
    /// The canvas root: never hidden, so a component there outlives every panel.
    weave::Transform& canvas;
};

/// Raised by UpdateHealthBar with (max, current) before the bar animates: the health flash
/// and the simulator's trace listen here.
inline weave::ClassWideEvent<float, float> healthBarUpdated;

/// Raised by ShowGameOverUI once the game-over screen has come up.
inline weave::ClassWideEvent<> gameOverScreenShown;

/// A button's click that plays the button sound, then calls `handler` on `target`.
template <class T>
std::function<void()> withSound(UIManager& ui, T& target, void (T::*handler)()) {
    UIManager* u = &ui;
    T* t = &target;
    return [u, t, handler] {
        u->PlayButtonSound();
        (t->*handler)();
    };
}
/// A button's click that plays the button sound, then calls the screen controller's handler.
inline std::function<void()> withSound(UIManager& ui, void (UIManager::*handler)()) {
    UIManager* u = &ui;
    return [u, handler] {
        u->PlayButtonSound();
        (u->*handler)();
    };
}

/// Health bar with its numbers, elapsed-time score and coin balance, and the features on it.
void layOutHud(GameplayCanvas& s);
/// The dimmed revive offer: countdown circle, Revive and Skip.
void layOutReviveOffer(GameplayCanvas& s);
/// Title menu and game-over screen in one panel, with the icon row and its two groups.
void layOutGameOverMenu(GameplayCanvas& s);
/// The coins popup with its sunburst, over everything else.
void layOutCoinsPopup(GameplayCanvas& s);
