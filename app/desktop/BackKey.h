#pragma once
// Escape (the desktop's back key) does what the open screen or panel says (BackHandler.h); where that is to
// leave the game, `quit` closes the window.

#include <functional>

namespace weave {
class World;
}

/// Acts on one press of the back key; `quit` closes the game.
void pressBack(weave::World& world, const std::function<void()>& quit);
