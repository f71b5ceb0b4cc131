/*
 * Each frame of play, the camera's z eases towards the point that restores the gap measured in
 * Start. Update builds that target and SmoothDamp takes one step to it, carrying its speed between
 * frames in velocity. Outside Playing nothing moves and velocity keeps its last value.
 */
#include "game/gameflow/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/gameflow/GameManager.h"
#include "game/vehicles/PlayerController.h"

using weave::Vec3;

void CameraController::Start() {
    if (PlayerController* player = PlayerController::Instance())
        originalZDistance = std::fabs(transform().position().z - player->transform().position().z);
}

void CameraController::Update() {
    GameManager* game = GameManager::Instance();
    PlayerController* player = PlayerController::Instance();
    if (!game || !player || game->GameState() != GameState::Playing) return;
    const Vec3 current = transform().position();
    // With a measured gap of 10, a camera at -10 and a vehicle now at 4 give dz = -14, so the
    // target lies 4 ahead, at -6.
    const float dz = current.z - player->transform().position().z;
    // Never negative: a vehicle that falls back towards the camera still draws it forward.
    const Vec3 target = current + Vec3{0, 0, std::fabs(std::fabs(dz) - originalZDistance)};
    transform().setPosition(SmoothDamp(current, target, velocity, smoothTime, world().time().deltaTime));
}

// Critically damped smoothing (Game Programming Gems 4, "Critically Damped Ease-In/Ease-Out
// Smoothing"), on the whole vector, with no speed limit.
Vec3 CameraController::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    const float st = std::max(smoothTime, 0.0001f);
    const float omega = 2.0f / st;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - target;
    const Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    Vec3 next = target + (change + temp) * decay;
    // A positive dot product means the step passed the target, so it stops there without leftover
    // speed.
    if (weave::dot(target - current, next - target) > 0) {
        next = target;
        velocity = Vec3::zero();
    }
    return next;
}
