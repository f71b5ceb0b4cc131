#pragma once
// The coin balance on the title menu and the game-over screen, top right with its coin as the
// heads-up display has it during a run, so a player sees what the gift and the free coins
// add and what there is to spend.

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"

struct GameplayCanvas;

namespace weave {
class Label;
class Transform;
}  // namespace weave

class MenuBalance : public weave::ComponentOf<MenuBalance> {
public:
    weave::Link<weave::Label> menuCoinsTxt{this};

    void Update() override;
};

/// The balance in the menu panel `menu`'s top-right corner.
void layOutMenuBalance(GameplayCanvas& s, weave::Transform& menu);
