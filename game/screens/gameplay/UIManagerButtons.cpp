// The screen controller's button handlers, bound to the buttons by the scene.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Animator.h"
#include "game/ads/AdManager.h"
#include "game/gameflow/GameManager.h"
#include "game/records/DailyRewardManager.h"
#include "game/screens/gameplay/UIManager.h"
#include "game/services/DeploymentSettings.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"

using QuillonGames::AdManager;
using QuillonGames::DailyRewardManager;
using QuillonGames::ShareManager;
using QuillonGames::SoundManager;

namespace {
/// Seconds before the character or upgrade scene loads.
constexpr float kSceneDelay = 0.5f;
/// Seconds before the gift's coins popup shows.
constexpr float kGiftDelay = 0.5f;

/// A missing ad service means no video is ready, so nothing plays.
void showRewardedVideo() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedVideoAd();
}
}  // namespace

void UIManager::PlayBtn() { GameManager::Instance()->PlayingGame(); }

void UIManager::RestartBtn(float delay) {
    GameManager::Instance()->LoadScene(world().activeSceneName(), delay);
}

void UIManager::NativeShareBtn() { ShareManager::Instance()->NativeShare(); }

void UIManager::FacebookShareBtn() { ShareManager::Instance()->FacebookShare(); }

void UIManager::RateAppBtn() { world().platform().openUrl(DeploymentSettings::current().storeUrl); }

void UIManager::CharacterBtn() { GameManager::Instance()->LoadScene("Character", kSceneDelay); }

void UIManager::UpgradeBtn() { GameManager::Instance()->LoadScene("Upgrade", kSceneDelay); }

void UIManager::SettingBtn() {
    servicesAnim->Play(servicesBtns_Hide);
    settingAnim->Play(settingBtns_Show);
}

void UIManager::BackBtn() {
    settingAnim->Play(settingBtns_Hide);
    servicesAnim->Play(servicesBtns_Show);
}

void UIManager::ToggleSound() { SoundManager::Instance()->ToggleMute(); }

void UIManager::ToggleMusic() { SoundManager::Instance()->ToggleMusic(); }

void UIManager::DailyRewardBtn() {
    // The next gift time is reset first, so the very next refresh shows the countdown and
    // disables the button; the button itself is left visible.
    DailyRewardManager* gift = DailyRewardManager::Instance();
    gift->ResetNextRewardTime();
    int coins = gift->GetRandomReward();
    startRoutine(RewardingCoins(kGiftDelay, coins));
}

void UIManager::FreeCoinsBtn() {
    freeCoinsBtn->setActive(false);
    showRewardedVideo();
}

void UIManager::ReviveBtn() {
    reviveUI->setActive(false);
    showRewardedVideo();
}

void UIManager::SkipBtn() {
    reviveUI->setActive(false);
    GameManager::Instance()->GameOver();
}

void UIManager::PlayButtonSound() {
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySound(sound->button, true, 1);
}
