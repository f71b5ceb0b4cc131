/*
 * Takes one pooled traffic car from activation to deactivation, mostly in coroutines. They are
 * tied together by isImpact: Reset clears it, Moving drives until it is set, and OnTriggerEnter
 * sets it before starting the throw and the flashing. Falling, leaving the screen or touching a
 * "Respawn" object ends the car's turn through DisableObject, which puts its colour back for the
 * next activation.
 */
#include "game/vehicles/CarController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameflow/GameManager.h"
#include "game/services/SoundManager.h"
#include "game/vehicles/PlayerController.h"

using weave::Vec3;

namespace {
/// Height at or below which a car has fallen off the track.
constexpr float kFallenHeight = -3;
/// Viewport coordinate beyond which a car has left the screen during the revive offer.
constexpr float kOffScreen = 1.1f;
// Seconds the car stays plain white before its texture returns.
constexpr double kWhiteFlash = 0.15;
// Seconds each of the two alternating colours holds, so one pass of the loop in Flashing waits for
// at least 0.2 s.
constexpr double kFlashPhase = 0.1;
}  // namespace

void CarController::OnEnable() { startRoutine(Reset()); }

void CarController::StartMoving(float speed, float minDistance) { startRoutine(Moving(speed, minDistance)); }

void CarController::FetchOwnComponents() {
    if (!rigid) rigid = sceneObject().getComponent<weave::Rigidbody>();
    if (!meshCollider) meshCollider = sceneObject().getComponent<weave::MeshCollider>();
    if (!render) render = sceneObject().getComponent<weave::MeshRenderer>();
    // The flag survives pooling, so a car activated again never takes a leftover flash colour for
    // its own.
    if (!lookCaptured_) {
        originalColor = render->material().color;
        mainTexture = render->material().mainTexture;
        lookCaptured_ = true;
    }
}

weave::Routine CarController::Reset() {
    co_await weave::WaitFrame{};
    FetchOwnComponents();
    transform().setEulerAngles({0, 0, 0});
    // Undoes the switch made on contact: as a kinematic trigger the car reports touches but is not
    // pushed by them.
    meshCollider->isTrigger = true;
    rigid->isKinematic = true;
    isImpact = false;
}

weave::Routine CarController::Moving(float speed, float minDistance) {
    auto distanceToVehicle = [this] {
        PlayerController* player = PlayerController::Instance();
        // Without a vehicle the distance counts as 0, which ends the wait for any minDistance of 0
        // or more.
        return player ? weave::distance(transform().position(), player->transform().position()) : 0.0f;
    };
    float d = distanceToVehicle();
    while (d > minDistance) {
        d = distanceToVehicle();
        co_await weave::WaitFrame{};
    }
    // The position is written directly, so this loop has to end on impact, or it would keep moving
    // a body that physics now throws.
    while (!isImpact) {
        transform().setPosition(transform().position() + Vec3::forward() * speed * world().time().deltaTime);
        co_await weave::WaitFrame{};
    }
}

void CarController::Update() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    if (game->GameState() == GameState::Playing) {
        if (transform().position().y <= kFallenHeight) DisableObject();
    } else if (game->GameState() == GameState::Revive) {
        weave::Camera* cam = weave::Camera::main(world());
        if (!cam) return;
        const Vec3 v = cam->WorldToViewportPoint(transform().position());
        // The screen spans 0 to 1 in viewport coordinates, so the car goes once it is a tenth of a
        // screen past the top or right edge.
        if (v.y >= kOffScreen || v.x >= kOffScreen) DisableObject();
    }
}

void CarController::DisableObject() {
    FetchOwnComponents();
    // The template has no children, so child 0 is the fire effect. It is detached first, or the
    // car would carry the old fire into its next use.
    if (transform().childCount() > 0) {
        weave::Transform* effect = transform().child(0);
        effect->setParent(nullptr, true);
        effect->sceneObject().setActive(false);
    }
    render->material().color = originalColor;
    sceneObject().setActive(false);
}

void CarController::OnTriggerEnter(weave::Collider& other) {
    const weave::SceneObject& obj = other.sceneObject();
    if (obj.compareTag("Player")) {
        // One hit per activation: further touches neither throw the car again nor deal damage
        // twice.
        if (isImpact) return;
        FetchOwnComponents();
        isImpact = true;
        // A kinematic body ignores forces, so this must come before the push in HandleImpact.
        rigid->isKinematic = false;
        meshCollider->isTrigger = false;
        startRoutine(HandleImpact(&other.transform()));
        startRoutine(Flashing());
        GameManager* game = GameManager::Instance();
        // The throw and the flashing happen in any game state; sound and damage only while
        // playing.
        if (!game || game->GameState() != GameState::Playing) return;
        if (auto* sound = QuillonGames::SoundManager::Instance()) sound->PlaySound(sound->hitCar, true, 1.0f);
        if (PlayerController* player = PlayerController::Instance())
            player->TakeDamage(world().random().range(minDamage, maxDamage));
    } else if (obj.compareTag("Respawn")) {
        DisableObject();
    }
}

// Thrown up and away from the vehicle, harder the faster it drives.
weave::Routine CarController::HandleImpact(weave::Transform* player) {
    PlayerController* vehicle = PlayerController::Instance();
    // A speed of 40 and a mass of 2 give 40 * 0.75 / 2 = 15.
    const float force = (vehicle ? vehicle->MovingSpeed : 0.0f) * 0.75f / rigid->mass;
    co_await weave::WaitPhysicsStep{};
    const Vec3 d = (transform().position() - player->position()).normalized();
    // For a level d the sum with up is about 1.41 long, so the push is 1.41 times force at 45
    // degrees.
    rigid->AddForceAtPosition((d + Vec3::up()) * force, player->position());
    rigid->AddTorque(d * force * 0.5f);
}

weave::Routine CarController::Flashing() {
    render->material().mainTexture = nullptr;
    render->material().color = weave::Color::white();
    co_await weave::WaitSeconds{kWhiteFlash};
    render->material().mainTexture = mainTexture;
    render->material().color = originalColor;
    if (GameManager* game = GameManager::Instance())
        game->PlayCarBurningParticle(meshCollider->bounds().center, &transform());
    // Unlike the vehicle's death flash this one never stops early.
    float t = 0.1f;
    // Each pass takes only one frame's time off t, however long it waits: with frames of 0.03 s, t
    // goes 0.07, 0.04, 0.01, -0.02, which makes four passes. The burning colour of the last pass
    // stays until DisableObject.
    do {
        t -= world().time().deltaTime;
        GameManager* game = GameManager::Instance();
        render->material().color = game ? game->carFlashingColor : weave::Color::white();
        co_await weave::WaitSeconds{kFlashPhase};
        // Fetched again because the game controller may have gone during the wait.
        game = GameManager::Instance();
        render->material().color = game ? game->carBurningColor : weave::Color::black();
        co_await weave::WaitSeconds{kFlashPhase};
    } while (t > 0);
}
