// A hit felt, and the switches beside it: the health bar's flash and a phone's buzz on a hit,
// the vibration switch, and the browser's install offer.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "game/screens/UIManager.h"
#include "game/screens/Vibration.h"

namespace {
/// Seconds of game time of one flash phase; three bright phases make the flash.
constexpr float kFlashPhase = 0.08f;
constexpr int kFlashes = 3;
constexpr float kFlashAlpha = 0.85f;
}  // namespace

void UIManager::feelHit(float maxHealth, float currentHealth) {
    // Set to full at a run's start and at a revive, raised by a heal: only a drop at the
    // same maximum is a hit.
    const bool hit = maxHealth == shownMaxHealth_ && currentHealth < shownHealth_;
    shownMaxHealth_ = maxHealth;
    shownHealth_ = currentHealth;
    if (!hit) return;
    if (healthFlashImg) startRoutine(FlashingHealthBar());
    vibration::buzz(world(), vibration::kHitMilliseconds);
}

weave::Routine UIManager::FlashingHealthBar() {
    weave::Image& flash = *healthFlashImg;
    flash.sceneObject().setActive(true);
    for (int i = 0; i < kFlashes; ++i) {
        flash.color.a = kFlashAlpha;
        co_await weave::WaitSeconds{kFlashPhase};
        flash.color.a = 0;
        co_await weave::WaitSeconds{kFlashPhase};
    }
    flash.sceneObject().setActive(false);
}

void UIManager::ToggleVibration() { vibration::toggle(world().prefs()); }

void UIManager::refreshVibrationButtons() {
    if (!vibrationOnBtn || !vibrationOffBtn) return;
    const bool can = world().platform().canVibrate();
    const bool on = vibration::isOn(world().prefs());
    vibrationOnBtn->setActive(can && on);
    vibrationOffBtn->setActive(can && !on);
}

void UIManager::InstallBtn() {
    if (world().platform().canOfferInstall()) world().platform().offerInstall();
}

void UIManager::refreshInstallButton() {
    if (installBtn) installBtn->setActive(world().platform().canOfferInstall());
}
