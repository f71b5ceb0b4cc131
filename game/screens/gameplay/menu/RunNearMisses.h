#pragma once
// The run's near misses and its best streak on the game-over screen, under the run's time
// and coins; written when the screen comes up, in room taken at the scene's start.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"

namespace weave {
class Label;
class Transform;
}  // namespace weave

struct GameplayCanvas;

class RunNearMisses : public weave::ComponentOf<RunNearMisses> {
public:
    weave::Link<weave::Label> nearMissTxt{this};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void show();
    std::string text_;
};

/// Under the run's result on the menu `menu` (laid out before it).
void layOutRunNearMisses(GameplayCanvas& s, weave::Transform& menu);
