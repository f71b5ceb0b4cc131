#include "game/screens/gameplay/popup/RewardedCoinsController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Label.h"
#include "game/records/PendingCoins.h"
#include "game/screens/kit/NumberText.h"
#include "game/services/SoundManager.h"

using QuillonGames::SoundManager;

namespace {
/// Seconds of game time between two counted coins.
constexpr double kCoinInterval = 0.03;
/// Seconds the sunburst spins after the count.
constexpr float kSpinTime = 3;
/// Degrees per second, in the screen plane.
constexpr float kSpinSpeed = 100;
}  // namespace

void RewardedCoinsController::StartReward(int coinAmount) { startRoutine(Rewarding(coinAmount)); }

weave::Routine RewardedCoinsController::Rewarding(int amount) {
    // Credits one coin per count; a count cut short credits the rest when this frame goes.
    PendingCoins toCount(world(), amount);
    sunbrust->setActive(false);
    NumberTextBuffer buf;
    for (int i = 1; i <= amount; ++i) {
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->coin);
        toCount.countOne();
        setLabelText(*coinTxt, decimalText(i, buf));
        co_await weave::WaitSeconds{kCoinInterval};
    }

    world().prefs().Save();  // the gift's coins, all counted, reach the disk
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(sound->rewarded);
    sunbrust->setActive(true);
    weave::Transform& spin = sunbrust->transform();
    float elapsed = 0;
    do {
        float dt = world().time().deltaTime;
        elapsed += dt;
        spin.setEulerAngles(spin.eulerAngles() + weave::Vec3{0, 0, kSpinSpeed * dt});
        co_await weave::WaitFrame{};
    } while (elapsed < kSpinTime);

    sceneObject().setActive(false);
}
