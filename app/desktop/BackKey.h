#pragma once
// What Escape (the desktop's back key) does in each screen: the character and upgrade
// screens go back through their own back button, the title and game-over menus leave the
// game, and a run in progress ignores it.

#include <functional>

namespace weave {
class World;
}

/// Acts on one press of the back key; `quit` closes the game.
void pressBack(weave::World& world, const std::function<void()>& quit);
