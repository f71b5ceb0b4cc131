#include "game/screens/gameplay/menu/RunSummary.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/records/ScoreManager.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/kit/NumberText.h"
#include "game/screens/kit/ScreenKit.h"

using QuillonGames::CoinManager;
using QuillonGames::ScoreManager;

namespace {
constexpr weave::Color kNoCoins{0.6f, 0.62f, 0.66f, 1};
}  // namespace

void RunSummary::Awake() {
    // Read from the store before anything of this scene can raise it.
    weave::PlayerPrefs& prefs = world().prefs();
    bestBeforeRun_ = prefs.HasKey(ScoreManager::BESTSCORE) ? prefs.GetInt(ScoreManager::BESTSCORE) : 0;
}

void RunSummary::OnEnable() {
    GameManager::GameStateChanged.subscribe(this, [this](GameState state) {
        // A revive comes back to Playing too: the run began the first time.
        if (state == GameState::Playing && coinsAtRunStart_ < 0)
            coinsAtRunStart_ = CoinManager::Instance()->Coins();
        if (state == GameState::GameOver && coinsAtRunStart_ >= 0)
            coinsEarned_ = std::max(0, CoinManager::Instance()->Coins() - coinsAtRunStart_);
    });
    gameOverScreenShown.subscribe(this, [this] { show(); });
}

void RunSummary::OnDisable() {
    GameManager::GameStateChanged.unsubscribe(this);
    gameOverScreenShown.unsubscribe(this);
}

void RunSummary::Start() {
    // Not on the title menu; after the first game over the menu is hidden until a run ends.
    if (!GameManager::isRestart && runResultUI) runResultUI->setActive(false);
}

void RunSummary::show() {
    if (!runResultUI) return;
    int score = ScoreManager::Instance()->Score();
    NumberTextBuffer number, joined;
    if (runTimeTxt) setLabelText(*runTimeTxt, elapsedTimeText(score, number));
    if (runCoinsTxt) {
        setLabelText(*runCoinsTxt, joinedText("+", decimalText(coinsEarned_, number), joined));
        runCoinsTxt->color = coinsEarned_ > 0 ? screenkit::kWhite : kNoCoins;
    }
    if (runCoinsIcon) runCoinsIcon->color = coinsEarned_ > 0 ? screenkit::kGold : kNoCoins;
    // Nothing was beaten on a first run.
    if (newBestMark) newBestMark->setActive(bestBeforeRun_ > 0 && score > bestBeforeRun_);
    runResultUI->setActive(true);
}
