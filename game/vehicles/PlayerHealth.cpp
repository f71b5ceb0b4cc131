// Health: full health at set-up, damage and healing with their guards, the death throw
// with fire and flashing, the choice between the revive offer and game over, and the
// restore after a continue.

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/ads/AdManager.h"
#include "game/gameflow/GameManager.h"
#include "game/screens/gameplay/UIManager.h"
#include "game/services/SoundManager.h"
#include "game/vehicles/DataController.h"
#include "game/vehicles/PlayerController.h"

using weave::Vec3;

namespace {
/// Seconds of game time during which hits and heals are ignored.
constexpr double kHitGuard = 0.5;
constexpr double kHealGuard = 1.2;
/// Seconds of game time of each phase of the death flash.
constexpr double kWhiteFlash = 0.15;
constexpr double kFlashPhase = 0.1;
constexpr float kDeathImpulse = 20;
constexpr float kDeathTorque = 10;

// The flash colours are the game controller's, shared with the traffic cars.
weave::Color flashingColor() {
    GameManager* game = GameManager::Instance();
    return game ? game->carFlashingColor : weave::Color::white();
}
weave::Color burningColor() {
    GameManager* game = GameManager::Instance();
    return game ? game->carBurningColor : weave::Color::black();
}
}  // namespace

void PlayerController::UpdateHealthBar() {
    if (UIManager* ui = UIManager::Instance())
        ui->UpdateHealthBar(DataController::Get_Health_Value(world().prefs()), currentHealth);
}

void PlayerController::SetFullHealth() {
    currentHealth = DataController::Get_Health_Value(world().prefs());
    UpdateHealthBar();
}

void PlayerController::TakeDamage(float damage) {
    if (currentHealth <= 0 || isAdjustingHealth) return;
    isAdjustingHealth = true;
    currentHealth -= damage;
    if (currentHealth <= 0) {
        currentHealth = 0;
        PlayerDie();
        EndOfLife();
    }
    UpdateHealthBar();
    startRoutine(DisableAdjustingHealth());
}

// A run offers one revive, and only when a video is ready at the moment of death.
void PlayerController::EndOfLife() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    if (game->IsRevived()) {
        game->GameOver();
        return;
    }
    QuillonGames::AdManager* ads = QuillonGames::AdManager::Instance();
    if (ads && ads->IsRewardedVideoAdReady())
        game->Revive();
    else
        game->GameOver();
}

weave::Routine PlayerController::DisableAdjustingHealth() {
    co_await weave::WaitSeconds{kHitGuard};
    isAdjustingHealth = false;
}

void PlayerController::IncreaseHealth() {
    if (isAdjustingHealth) return;
    if (auto* sound = QuillonGames::SoundManager::Instance()) sound->PlaySound(sound->healing, true, 1.0f);
    const float full = DataController::Get_Health_Value(world().prefs());
    currentHealth = std::min(currentHealth + DataController::Get_Healing_Value(world().prefs()), full);
    UpdateHealthBar();
    startRoutine(EnableHealingEffects());
}

weave::Routine PlayerController::EnableHealingEffects() {
    isAdjustingHealth = true;
    starEffect->setActive(true);
    auraEffect->setActive(true);
    co_await weave::WaitSeconds{kHealGuard};
    starEffect->setActive(false);
    auraEffect->setActive(false);
    isAdjustingHealth = false;
}

void PlayerController::PlayerDie() {
    SetPlayerState(::PlayerState::Die);
    lastPos = transform().position();
    const Vec3 d = (movingDirection.normalized() + Vec3::up()).normalized();
    meshCollider->isTrigger = false;
    rigid->isKinematic = false;
    rigid->AddForceAtPosition(d * kDeathImpulse, transform().position());
    rigid->AddTorque(d * kDeathTorque);
    carBurningEffect->setActive(true);
    DetachTrails();
    startRoutine(Flashing());
}

weave::Routine PlayerController::Flashing() {
    render->material().mainTexture = nullptr;
    render->material().color = weave::Color::white();
    co_await weave::WaitSeconds{kWhiteFlash};
    render->material().mainTexture = mainTexture;
    render->material().color = originalColor;
    co_await weave::WaitFrame{};
    // The counter loses one frame time per cycle, so the cycle count follows the frame rate.
    float t = 0.1f;
    do {
        if (playerState == ::PlayerState::Living) co_return;
        t -= world().time().deltaTime;
        render->material().color = flashingColor();
        co_await weave::WaitSeconds{kFlashPhase};
        render->material().color = burningColor();
        co_await weave::WaitSeconds{kFlashPhase};
    } while (t > 0);
}

void PlayerController::ReviveRestore() {
    meshCollider->isTrigger = true;
    rigid->isKinematic = true;
    // The wreck stands still where it died; a later death throws it from rest.
    rigid->velocity = Vec3::zero();
    rigid->angularVelocity = Vec3::zero();
    transform().setPosition(lastPos);
    transform().setEulerAngles({0, 0, 0});
    carBurningEffect->setActive(false);
    render->material().color = originalColor;
    SetFullHealth();
    startRoutine(EnableHealingEffects());
}
