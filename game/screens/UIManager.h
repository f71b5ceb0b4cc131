#pragma once
// The gameplay scene's screen controller: heads-up display, revive offer with its
// countdown, and the game-over screen that doubles as the title menu. It follows the game
// states, polls the records and the sound switches every frame, animates the health bar
// for the vehicle and starts the coins popup.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Instance.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/gameflow/GameState.h"

namespace weave {
class Animator;
class Button;
class Image;
class Label;
class SceneObject;
}  // namespace weave

class RewardedCoinsController;

class UIManager : public weave::ComponentOf<UIManager> {
public:
    static UIManager* Instance() { return weave::Instance<UIManager>::get(); }
    /// Raised by every UpdateHealthBar call with (max, current), for the simulator's trace.
    static weave::ClassWideEvent<float, float> HealthBarUpdated;

    weave::Link<weave::SceneObject> gameplayUI{this};
    /// Fill amount 0..1.
    weave::Link<weave::Image> healthBarImg{this};
    weave::Link<weave::Label> currentHealthTxt{this};
    weave::Link<weave::Label> maxHealthTxt{this};
    weave::Link<weave::Label> scoreTxt{this};
    weave::Link<weave::Label> coinsTxt{this};
    weave::Link<weave::SceneObject> reviveUI{this};
    weave::Link<weave::Image> reviveCoverImg{this};
    weave::Link<weave::SceneObject> gameOverUI{this};
    weave::Link<weave::Label> gameNameTxt{this};
    weave::Link<weave::Label> bestScoreTxt{this};
    weave::Link<weave::SceneObject> freeCoinsBtn{this};
    weave::Link<weave::Button> dailyRewardBtn{this};
    weave::Link<weave::Label> dailyRewardText{this};
    weave::Link<weave::SceneObject> playBtn{this};
    weave::Link<weave::SceneObject> restartBtn{this};
    weave::Link<weave::SceneObject> soundOnBtn{this};
    weave::Link<weave::SceneObject> soundOffBtn{this};
    weave::Link<weave::SceneObject> musicOnBtn{this};
    weave::Link<weave::SceneObject> musicOffBtn{this};
    weave::Link<RewardedCoinsController> rewardedCoinsControl{this};
    /// Names of animator states of the two button groups.
    std::string servicesBtns_Show, servicesBtns_Hide;
    std::string settingBtns_Show, settingBtns_Hide;
    weave::Link<weave::Animator> settingAnim{this};
    weave::Link<weave::Animator> servicesAnim{this};

    // --- the game's own additions ---------------------------------------------------------------
    /// On the heads-up display, shown only while playing.
    weave::Link<weave::SceneObject> pauseBtn{this};
    /// The pause panel with its resume button.
    weave::Link<weave::SceneObject> pauseUI{this};
    /// Over the health bar; flashes when a hit costs health.
    weave::Link<weave::Image> healthFlashImg{this};
    /// The vibration switch pair beside the sound and music switches; hidden where nothing
    /// can vibrate.
    weave::Link<weave::SceneObject> vibrationOnBtn{this};
    weave::Link<weave::SceneObject> vibrationOffBtn{this};
    /// Shown on the menus while the system offers to install the game.
    weave::Link<weave::SceneObject> installBtn{this};
    /// The run just ended, on the game-over screen only: the whole group, this run's score
    /// in the elapsed-time form, the coins it picked up ("+N"), and the mark shown when it
    /// beat a best score that was there before it.
    weave::Link<weave::SceneObject> runResultUI{this};
    weave::Link<weave::Label> runTimeTxt{this};
    weave::Link<weave::Label> runCoinsTxt{this};
    weave::Link<weave::SceneObject> newBestMark{this};
    /// Raised with true when the game pauses and false when it resumes.
    static weave::ClassWideEvent<bool> PauseChanged;

    // --- called by the vehicle and the ad rules ---------------------------------------------
    void UpdateHealthBar(float maxHealth, float currentHealth);
    void StartReward(float delay, int coins);

    void GameManager_GameStateChanged(GameState state);
    void UpdateMusicButtons();
    void UpdateMuteButtons();

    // --- button handlers ----------------------------------------------------------------------
    void PlayBtn();
    void RestartBtn(float delay);
    void NativeShareBtn();
    void FacebookShareBtn();
    void RateAppBtn();
    void CharacterBtn();
    void UpgradeBtn();
    void SettingBtn();
    void BackBtn();
    void ToggleSound();
    void ToggleMusic();
    void DailyRewardBtn();
    void FreeCoinsBtn();
    void ReviveBtn();
    void SkipBtn();
    void PlayButtonSound();
    /// Pauses a run in progress; does nothing in any other state or when already paused.
    void PauseBtn();
    void ResumeBtn();
    void ToggleVibration();
    void InstallBtn();

    bool IsPaused() const { return paused_; }
    /// Whether the settings group is in (SettingBtn pressed, BackBtn not since).
    bool SettingsOpen() const { return settingsOpen_; }

    // --- routines -------------------------------------------------------------------------------
    weave::Routine ShowReviveUI(float delay);
    weave::Routine ReviveCountDown();
    weave::Routine ShowGameOverUI(float delay);
    weave::Routine AdjustingHealthBar(float maxHealth, float currentHealth);
    weave::Routine RewardingCoins(float delay, int coins);
    weave::Routine FlashingHealthBar();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void layOutTitleMenu();
    void refreshRecordTexts();
    void refreshGiftButton();
    void setPaused(bool paused);
    /// Pause button and panel for a new state: only a run in play can pause.
    void followStateForPause(GameState state);
    /// A hit that cost health: the bar flashes and a phone buzzes.
    void feelHit(float maxHealth, float currentHealth);
    void refreshVibrationButtons();
    void refreshInstallButton();
    void showRunResult();

    bool paused_ = false;
    bool pausedMusic_ = false;
    bool settingsOpen_ = false;
    /// The last values the bar was given; a drop at the same maximum is a hit.
    float shownMaxHealth_ = -1, shownHealth_ = -1;
    /// The stored best score as the scene came up; -1 before that.
    int bestBeforeRun_ = -1;
    /// The balance as the run began; -1 before it began.
    int coinsAtRunStart_ = -1;
};
