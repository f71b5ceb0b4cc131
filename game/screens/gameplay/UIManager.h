#pragma once
// The gameplay scene's screen controller: heads-up display, revive offer with its
// countdown, and the game-over screen that doubles as the title menu. It follows the game
// states, polls the records and the sound switches every frame, animates the health bar
// for the vehicle and starts the coins popup.
//
// It holds what its design gives it and nothing more: the game's own features on these
// screens (the pause, the health flash, the run's result, the switches) are components of
// their own in hud/, pause/ and menu/, and hear it through the events of GameplayScreens.h.

#include <string>

#include "engine/core/Component.h"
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

    // --- routines -------------------------------------------------------------------------------
    weave::Routine ShowReviveUI(float delay);
    weave::Routine ReviveCountDown();
    weave::Routine ShowGameOverUI(float delay);
    weave::Routine AdjustingHealthBar(float maxHealth, float currentHealth);
    weave::Routine RewardingCoins(float delay, int coins);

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
};
