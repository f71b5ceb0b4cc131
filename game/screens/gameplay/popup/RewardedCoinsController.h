#pragma once
// The coins popup: counts won coins into the balance one by one, then spins its sunburst
// and hides itself. Coins are credited as they are counted; a popup stopped half way
// (hidden, the scene left, the game quit) credits the coins it had still to count at once
// (PendingCoins), so the whole reward is kept.

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace weave {
class Label;
class SceneObject;
}  // namespace weave

class RewardedCoinsController : public weave::ComponentOf<RewardedCoinsController> {
public:
    /// Hidden while counting, spun afterwards; carries a RectTransform.
    weave::Link<weave::SceneObject> sunbrust{this};
    /// The running count.
    weave::Link<weave::Label> coinTxt{this};

    /// Starts the count; the popup's object must be active in the scene.
    void StartReward(int coinAmount);
    weave::Routine Rewarding(int amount);
};
