/*
 * Turns game states into what the gameplay scene shows. Awake notes the stored best score,
 * OnEnable subscribes to state changes, and Start lays out the title menu unless the game is
 * restarting. From then on a state either switches panels at once or starts a routine that does so
 * after a delay, while Update keeps texts and switch buttons current. The best score from Awake
 * and the balance noted when play first begins feed the result shown after the run.
 */
#include "game/screens/UIManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdManager.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/records/DailyRewardManager.h"
#include "game/records/ScoreManager.h"
#include "game/screens/NumberText.h"
#include "game/screens/RewardedCoinsController.h"
#include "game/services/SoundManager.h"

using QuillonGames::AdManager;
using QuillonGames::CoinManager;
using QuillonGames::DailyRewardManager;
using QuillonGames::ScoreManager;
using QuillonGames::SoundManager;

weave::ClassWideEvent<float, float> UIManager::HealthBarUpdated;
weave::ClassWideEvent<bool> UIManager::PauseChanged;

namespace {

/// Seconds after a state change before the revive offer or the game-over screen shows.
constexpr float kPanelDelay = 0.5f;
/// Seconds of one health-bar animation.
constexpr float kHealthBarTime = 0.5f;

// Follows the link unchecked, so callers test the optional ones first.
void show(const weave::Ref<weave::SceneObject>& obj, bool shown) { obj->setActive(shown); }
template <class C>
void show(const weave::Ref<C>& component, bool shown) {
    // Switches the whole object that carries the component, not the component alone.
    component->sceneObject().setActive(shown);
}
}  // namespace

// --- lifecycle ----------------------------------------------------------------------------------

void UIManager::Awake() {
    weave::Instance<UIManager>::claimReplacingOlder(this);
    // Read from the store before anything of this scene can raise it.
    weave::PlayerPrefs& prefs = world().prefs();
    // A missing record counts as 0, which showRunResult takes as a first run.
    bestBeforeRun_ = prefs.HasKey(ScoreManager::BESTSCORE) ? prefs.GetInt(ScoreManager::BESTSCORE) : 0;
}

void UIManager::OnEnable() {
    GameManager::GameStateChanged.subscribe(this, [this](GameState s) { GameManager_GameStateChanged(s); });
}

void UIManager::OnDisable() { GameManager::GameStateChanged.unsubscribe(this); }

void UIManager::OnDestroy() {
    // A scene never leaves the world's time stopped behind it.
    if (paused_) world().time().paused = false;
    weave::Instance<UIManager>::release(this);
}

void UIManager::Start() {
    // After the first game over the controller starts play itself; the Playing reaction
    // lays the screen out.
    if (GameManager::isRestart) return;
    layOutTitleMenu();
}

// The title menu is the game-over group with its after-run parts hidden and Play in place of
// Restart; ShowGameOverUI swaps them back.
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
    if (runResultUI) show(runResultUI, false);
}

// --- game states --------------------------------------------------------------------------------

void UIManager::GameManager_GameStateChanged(GameState state) {
    // Comes before the switch so that a leftover pause is lifted before a panel routine starts:
    // its delay runs on game time and would stand still.
    followStateForPause(state);
    switch (state) {
        case GameState::Prepare: break;
        case GameState::Playing:
            // A revive comes back here too: the run began the first time.
            if (coinsAtRunStart_ < 0) coinsAtRunStart_ = CoinManager::Instance()->Coins();
            show(gameplayUI, true);
            show(gameOverUI, false);
            show(reviveUI, false);
            show(rewardedCoinsControl, false);
            break;
        case GameState::Revive: startRoutine(ShowReviveUI(kPanelDelay)); break;
        case GameState::GameOver:
            world().prefs().Save();  // the run's coins and best score reach the disk
            startRoutine(ShowGameOverUI(kPanelDelay));
            break;
    }
}

// The panel must be visible before the countdown starts, because ReviveCountDown quits as soon as
// it finds the panel inactive.
weave::Routine UIManager::ShowReviveUI(float delay) {
    co_await weave::WaitSeconds{delay};
    show(reviveUI, true);
    startRoutine(ReviveCountDown());
}

weave::Routine UIManager::ReviveCountDown() {
    float t = 0;
    for (;;) {
        GameManager* game = GameManager::Instance();
        // Read again each frame, so a changed wait time takes effect during the countdown. At zero
        // or less the test below ends the run at once, before the division by it.
        float waitTime = game->reviveWaitTime;
        // The time test comes first: a panel hidden by Revive after the time ran out still
        // ends the run.
        if (!(t < waitTime)) {
            show(reviveUI, false);
            game->GameOver();
            co_return;
        }
        // A panel hidden early means the offer is settled elsewhere, as when Playing hides it
        // after a revive, so the countdown stops without ending the run.
        if (!reviveUI->activeInHierarchy()) co_return;
        t += world().time().deltaTime;
        // The cover drains from full to empty: 1 second into a 4 second wait it stands at 0.75.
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
    showRunResult();
}

// Fills the texts and the mark before the group appears. The score counts as seconds here: 75
// reads "00:01:15".
void UIManager::showRunResult() {
    if (!runResultUI) return;
    int score = ScoreManager::Instance()->Score();
    NumberTextBuffer number, joined;
    if (runTimeTxt) setLabelText(*runTimeTxt, elapsedTimeText(score, number));
    if (runCoinsTxt) {
        // A balance of 120 at the start and 150 now gives "+30"; one that fell below the start
        // gives "+0", as does a run whose start was never noted.
        int earned =
            coinsAtRunStart_ < 0 ? 0 : std::max(0, CoinManager::Instance()->Coins() - coinsAtRunStart_);
        setLabelText(*runCoinsTxt, joinedText("+", decimalText(earned, number), joined));
    }
    // Nothing was beaten on a first run.
    if (newBestMark) show(newBestMark, bestBeforeRun_ > 0 && score > bestBeforeRun_);
    show(runResultUI, true);
}

// --- health bar and rewards ---------------------------------------------------------------------

void UIManager::UpdateHealthBar(float maxHealth, float currentHealth) {
    HealthBarUpdated.raise(maxHealth, currentHealth);
    // Compares with the values of the previous call, so it has to see each change exactly once.
    feelHit(maxHealth, currentHealth);
    startRoutine(AdjustingHealthBar(maxHealth, currentHealth));
}

weave::Routine UIManager::AdjustingHealthBar(float maxHealth, float currentHealth) {
    // Two buffers, because joinedText copies out of one into the other and they must not overlap.
    NumberTextBuffer number, joined;
    setLabelText(*maxHealthTxt, joinedText("/", generalNumberText(maxHealth, number), joined));
    setLabelText(*currentHealthTxt, generalNumberText(currentHealth, number));
    // Each call animates from wherever the bar stands; the latest call ends last and wins.
    float start = healthBarImg->fillAmount();
    // A share of the maximum, which must not be zero: 30 of 120 gives 0.25.
    float target = currentHealth / maxHealth;
    float t = 0;
    // The bar is set before the time is tested, so the last pass has t at or past the full time,
    // clamps to 1 and lands exactly on the target.
    do {
        t += world().time().deltaTime;
        healthBarImg->setFillAmount(weave::lerp(start, target, weave::clamp01(t / kHealthBarTime)));
        co_await weave::WaitFrame{};
    } while (t < kHealthBarTime);
}

void UIManager::StartReward(float delay, int coins) { startRoutine(RewardingCoins(delay, coins)); }

weave::Routine UIManager::RewardingCoins(float delay, int coins) {
    co_await weave::WaitSeconds{delay};
    show(rewardedCoinsControl, true);
    rewardedCoinsControl->StartReward(coins);
}

// --- every frame --------------------------------------------------------------------------------

void UIManager::Update() {
    UpdateMusicButtons();
    UpdateMuteButtons();
    refreshRecordTexts();
    refreshGiftButton();
    refreshVibrationButtons();
    refreshInstallButton();
}

// Exactly one button of the pair shows, and it tells the present state: musicOffBtn is up while
// the music is off.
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

// Both scores use the elapsed-time form, so a best of 3725 reads "BEST: 01:02:05".
void UIManager::refreshRecordTexts() {
    NumberTextBuffer number, joined;
    ScoreManager* score = ScoreManager::Instance();
    setLabelText(*scoreTxt, elapsedTimeText(score->Score(), number));
    setLabelText(*bestScoreTxt, joinedText("BEST: ", elapsedTimeText(score->BestScore(), number), joined));
    setLabelText(*coinsTxt, decimalText(CoinManager::Instance()->Coins(), number));
}

// The button can be pressed only when a gift is due. Until then its text counts down the remaining
// ticks, ten million to the second.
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
