#pragma once
// The run just ended, on the game-over screen only: this run's score in the elapsed-time
// form, the coins it picked up ("+N"), and the mark shown when it beat a best score that was
// there before it. It shows when the game-over screen does (gameOverScreenShown). A run that
// picked up nothing shows "+0" greyed, coin and all, so it never reads as a reward. The coins
// are counted as the run ends: the gift's coins, or a replay's return to the stored balance,
// come after and are no part of the run.
//
// The component sits on the canvas root; its group stands where the title does on the title
// menu (RunSummaryLayout.cpp).

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"
#include "game/gameflow/GameState.h"

struct GameplayCanvas;

namespace weave {
class Image;
class Label;
class SceneObject;
class Transform;
}  // namespace weave

class RunSummary : public weave::ComponentOf<RunSummary> {
public:
    /// The whole group.
    weave::Link<weave::SceneObject> runResultUI{this};
    weave::Link<weave::Label> runTimeTxt{this};
    weave::Link<weave::Label> runCoinsTxt{this};
    weave::Link<weave::Image> runCoinsIcon{this};
    weave::Link<weave::SceneObject> newBestMark{this};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void show();

    /// The stored best score as the scene came up; -1 before that.
    int bestBeforeRun_ = -1;
    /// The balance as the run began; -1 before it began.
    int coinsAtRunStart_ = -1;
    /// What the run picked up, as it ended.
    int coinsEarned_ = 0;
};

/// The group on the menu panel `menu`; the component sits on the canvas root.
void layOutRunSummary(GameplayCanvas& s, weave::Transform& menu);
