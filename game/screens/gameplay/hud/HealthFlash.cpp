#include "game/screens/gameplay/hud/HealthFlash.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/menu/Vibration.h"
#include "game/screens/gameplay/pause/ReduceMotion.h"

namespace {
/// Seconds of game time of one flash phase; three bright phases make the flash.
constexpr float kFlashPhase = 0.08f;
constexpr int kFlashes = 3;
constexpr float kFlashAlpha = 0.85f;
}  // namespace

void HealthFlash::OnEnable() {
    healthBarUpdated.subscribe(this, [this](float max, float current) { feelHit(max, current); });
}

void HealthFlash::OnDisable() { healthBarUpdated.unsubscribe(this); }

void HealthFlash::feelHit(float maxHealth, float currentHealth) {
    const bool hit = maxHealth == shownMaxHealth_ && currentHealth < shownHealth_;
    shownMaxHealth_ = maxHealth;
    shownHealth_ = currentHealth;
    if (!hit) return;
    // Reduce motion turns the flashes off; the buzz is a switch of its own.
    if (healthFlashImg && !reduceMotion::isOn(world())) startRoutine(FlashingHealthBar());
    vibration::buzz(world(), vibration::kHitMilliseconds);
}

weave::Routine HealthFlash::FlashingHealthBar() {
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
