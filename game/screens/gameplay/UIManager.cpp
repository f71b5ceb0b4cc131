#include "game/screens/gameplay/UIManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdManager.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/records/DailyRewardManager.h"
#include "game/records/PendingCoins.h"
#include "game/records/ScoreManager.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/popup/RewardedCoinsController.h"
#include "game/screens/kit/NumberText.h"
#include "game/services/SoundManager.h"

using QuillonGames::AdManager;
using QuillonGames::CoinManager;
using QuillonGames::DailyRewardManager;
using QuillonGames::ScoreManager;
using QuillonGames::SoundManager;

namespace {

/// Seconds after a state change before the revive offer or the game-over screen shows.
constexpr float kPanelDelay = 0.5f;
/// Seconds of one health-bar animation.
constexpr float kHealthBarTime = 0.5f;

void show(const weave::Ref<weave::SceneObject>& obj, bool shown) { obj->setActive(shown); }
template <class C>
void show(const weave::Ref<C>& component, bool shown) {
    component->sceneObject().setActive(shown);
}
}  // namespace

// --- lifecycle ----------------------------------------------------------------------------------

void UIManager::Awake() { weave::Instance<UIManager>::claimReplacingOlder(this); }

void UIManager::OnEnable() {
    GameManager::GameStateChanged.subscribe(this, [this](GameState s) { GameManager_GameStateChanged(s); });
}

void UIManager::OnDisable() { GameManager::GameStateChanged.unsubscribe(this); }

void UIManager::OnDestroy() { weave::Instance<UIManager>::release(this); }

void UIManager::Start() {
    // After the first game over the controller starts play itself; the Playing reaction
    // lays the screen out.
    if (GameManager::isRestart) return;
    layOutTitleMenu();
}

void UIManager::layOutTitleMenu() {
    show(gameplayUI, false);
    show(reviveUI, false);
    show(rewardedCoinsControl, false);
    show(gameOverUI, true);
    show(bestScoreTxt, false);
    show(freeCoinsBtn, false);
    show(dailyRewardBtn, false);
    show(restartBtn, false);
    show(playBtn, true);
}

// --- game states --------------------------------------------------------------------------------

void UIManager::GameManager_GameStateChanged(GameState state) {
    switch (state) {
        case GameState::Prepare: break;
        case GameState::Playing:
            show(gameplayUI, true);
            show(gameOverUI, false);
            show(reviveUI, false);
            show(rewardedCoinsControl, false);
            break;
        case GameState::Revive: startRoutine(ShowReviveUI(kPanelDelay)); break;
        case GameState::GameOver: startRoutine(ShowGameOverUI(kPanelDelay)); break;
    }
}

weave::Routine UIManager::ShowReviveUI(float delay) {
    co_await weave::WaitSeconds{delay};
    show(reviveUI, true);
    startRoutine(ReviveCountDown());
}

weave::Routine UIManager::ReviveCountDown() {
    float t = 0;
    for (;;) {
        GameManager* game = GameManager::Instance();
        float waitTime = game->reviveWaitTime;
        // The time test comes first: a panel hidden by Revive after the time ran out still
        // ends the run.
        if (!(t < waitTime)) {
            show(reviveUI, false);
            game->GameOver();
            co_return;
        }
        if (!reviveUI->activeInHierarchy()) co_return;
        t += world().time().deltaTime;
        reviveCoverImg->setFillAmount(weave::lerp(1.0f, 0.0f, weave::clamp01(t / waitTime)));
        co_await weave::WaitFrame{};
    }
}

weave::Routine UIManager::ShowGameOverUI(float delay) {
    co_await weave::WaitSeconds{delay};
    show(gameplayUI, false);
    show(gameOverUI, true);
    show(gameNameTxt, false);
    show(bestScoreTxt, true);
    show(playBtn, false);
    show(restartBtn, true);
    // Readiness is asked only now; a video that loads later waits for the next screen.
    AdManager* ads = AdManager::Instance();
    show(freeCoinsBtn, ads && ads->IsRewardedVideoAdReady());
    show(dailyRewardBtn, true);
    gameOverScreenShown.raise();
}

// --- health bar and rewards ---------------------------------------------------------------------

void UIManager::UpdateHealthBar(float maxHealth, float currentHealth) {
    healthBarUpdated.raise(maxHealth, currentHealth);
    startRoutine(AdjustingHealthBar(maxHealth, currentHealth));
}

weave::Routine UIManager::AdjustingHealthBar(float maxHealth, float currentHealth) {
    NumberTextBuffer number, joined;
    setLabelText(*maxHealthTxt, joinedText("/", generalNumberText(maxHealth, number), joined));
    setLabelText(*currentHealthTxt, generalNumberText(currentHealth, number));
    // Each call animates from wherever the bar stands; the latest call ends last and wins.
    float start = healthBarImg->fillAmount();
    float target = currentHealth / maxHealth;
    float t = 0;
    do {
        t += world().time().deltaTime;
        healthBarImg->setFillAmount(weave::lerp(start, target, weave::clamp01(t / kHealthBarTime)));
        co_await weave::WaitFrame{};
    } while (t < kHealthBarTime);
}

void UIManager::StartReward(float delay, int coins) { startRoutine(RewardingCoins(delay, coins)); }

weave::Routine UIManager::RewardingCoins(float delay, int coins) {
    // The reward is the player's from the moment it is won: leaving before the popup shows
    // credits it all.
    PendingCoins::promise(world(), coins);
    PendingCoins won(world(), coins);
    co_await weave::WaitSeconds{delay};
    show(rewardedCoinsControl, true);
    rewardedCoinsControl->StartReward(coins);
    // A popup that could not start its count (a parent hidden) leaves the coins to this one.
    if (rewardedCoinsControl->sceneObject().activeInHierarchy()) won.handOver();
}

// --- every frame --------------------------------------------------------------------------------

void UIManager::Update() {
    UpdateMusicButtons();
    UpdateMuteButtons();
    refreshRecordTexts();
    refreshGiftButton();
}

void UIManager::UpdateMusicButtons() {
    bool off = SoundManager::Instance()->IsMusicOff();
    show(musicOffBtn, off);
    show(musicOnBtn, !off);
}

void UIManager::UpdateMuteButtons() {
    bool muted = SoundManager::Instance()->IsMuted();
    show(soundOnBtn, !muted);
    show(soundOffBtn, muted);
}

void UIManager::refreshRecordTexts() {
    NumberTextBuffer number, joined;
    ScoreManager* score = ScoreManager::Instance();
    setLabelText(*scoreTxt, elapsedTimeText(score->Score(), number));
    setLabelText(*bestScoreTxt, joinedText("BEST: ", elapsedTimeText(score->BestScore(), number), joined));
    setLabelText(*coinsTxt, decimalText(CoinManager::Instance()->Coins(), number));
}

void UIManager::refreshGiftButton() {
    DailyRewardManager* gift = DailyRewardManager::Instance();
    if (gift->CanRewardNow()) {
        setLabelText(*dailyRewardText, "Gift");
        dailyRewardBtn->interactable = true;
    } else {
        NumberTextBuffer number;
        setLabelText(*dailyRewardText, countdownText(gift->TimeUntilNextReward(), number));
        dailyRewardBtn->interactable = false;
    }
}
