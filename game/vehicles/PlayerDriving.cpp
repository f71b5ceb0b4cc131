// Driving: steering by screen half within the angle limit, forward motion, the start ramp,
// the speed steps with the score and the swing back after a wall contact.

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "game/gameflow/GameManager.h"
#include "game/records/ScoreManager.h"
#include "game/vehicles/PlayerController.h"

using weave::Vec3;

namespace {
// Euler angles are read back from the rotation and carry its rounding (a yaw set to 25
// reads 24.9999981). Without this margin a yaw held at the limit would take one more step
// past it every other frame instead of staying there.
constexpr float kLimitMargin = 1e-3f;
/// How far a body held at a wall reaches into it, so that rounding cannot leave a gap.
constexpr float kWallTouch = 0.01f;
}  // namespace

float PlayerController::PointerViewportX(weave::World& world) {
    const weave::Vec2 pixels = world.input().pointerPosition();
    float x = pixels.x / static_cast<float>(world.platform().screenWidth());
    if (weave::Camera* cam = weave::Camera::main(world))
        x = cam->ScreenToViewportPoint({pixels.x, pixels.y, 0}).x;
    return x;
}

float PlayerController::NormalisedYaw(const weave::Transform& t) {
    const float yaw = t.eulerAngles().y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

void PlayerController::SetYaw(float degrees) {
    Vec3 euler = transform().eulerAngles();
    euler.y = degrees;
    transform().setEulerAngles(euler);
}

void PlayerController::Update() {
    GameManager* game = GameManager::Instance();
    if (!game || game->GameState() != GameState::Playing) return;
    const weave::Input& input = world().input();
    if (world().time().paused) {
        // A paused run neither steers nor lays trails; a finger lifted meanwhile still ends them.
        if (input.pointerReleasedThisFrame() && leftTrail && rightTrail) DetachTrails();
        return;
    }
    const float dt = world().time().deltaTime;

    if (input.pointerHeld() && !touchDisable) {
        if (!leftTrail && !rightTrail) CreateTrails();
        Steer(PointerViewportX(world()));
    }

    Vec3 next = transform().position() + movingDirection * MovingSpeed * dt;
    // A frame no longer than the physics step moves the car by less than the wall's collider
    // is deep, and the next step's contact turns it: such frames keep the plain formula. Only
    // a slow or stalled frame could carry the body through the wall, so only it is held.
    if (dt > world().time().fixedDeltaTime) next.x = KeepOffWalls(next.x);
    transform().setPosition(next);

    if (input.pointerReleasedThisFrame() && leftTrail && rightTrail) DetachTrails();
}

void PlayerController::Steer(float viewportX) {
    const float y = NormalisedYaw(transform());
    const float limit = static_cast<float>(limitTurningAngle);
    const float step = turningSpeed * world().time().deltaTime;
    // The exact middle counts as left.
    if (viewportX <= 0.5f) {
        hitRightWall = false;
        if (hitLeftWall) return;
        if (y <= -limit + kLimitMargin)
            transform().setEulerAngles({0, -limit, 0});
        else
            SetYaw(y - step);
    } else {
        hitLeftWall = false;
        if (hitRightWall) return;
        if (y >= limit - kLimitMargin)
            transform().setEulerAngles({0, limit, 0});
        else
            SetYaw(y + step);
    }
    movingDirection = transform().forward();
}

float PlayerController::KeepOffWalls(float x) const {
    if (roadHalfWidth <= 0 || !meshCollider) return x;
    const weave::Bounds body = meshCollider->bounds();
    const float here = transform().position().x;
    // The body's box, not its centre, meets the wall; touching boxes already make a contact.
    const float offset = body.center.x - here;
    const float half = body.extents.x;
    const float lo = -roadHalfWidth + half - offset - kWallTouch;
    const float hi = roadHalfWidth - half - offset + kWallTouch;
    return std::clamp(x, std::min(here, lo), std::max(here, hi));
}

weave::Routine PlayerController::FixingNegativeRotation() {
    float y = NormalisedYaw(transform());
    while (y < 0) {
        SetYaw(y + turningSpeed * world().time().deltaTime);
        y = NormalisedYaw(transform());
        co_await weave::WaitFrame{};
    }
    transform().setEulerAngles({0, 0, 0});
    touchDisable = false;
}

weave::Routine PlayerController::FixingPositiveRotation() {
    float y = NormalisedYaw(transform());
    while (y > 0) {
        SetYaw(y - turningSpeed * world().time().deltaTime);
        y = NormalisedYaw(transform());
        co_await weave::WaitFrame{};
    }
    transform().setEulerAngles({0, 0, 0});
    touchDisable = false;
}

weave::Routine PlayerController::SettingMovingSpeed() {
    float t = 0;
    for (;;) {
        t += world().time().deltaTime;
        MovingSpeed = weave::lerp(0.0f, minMovingSpeed, weave::clamp01(t));
        co_await weave::WaitFrame{};
        if (t >= 1) co_return;
    }
}

weave::Routine PlayerController::IncreasingMovingSpeed() {
    for (;;) {
        if (playerState != ::PlayerState::Living) co_return;
        auto* scores = QuillonGames::ScoreManager::Instance();
        const int s = scores ? scores->Score() : 0;
        // A non-positive period would divide by zero; it disables the steps instead.
        if (s != 0 && s != previousScore && survivingTime > 0 && s % survivingTime == 0) {
            previousScore = s;
            MovingSpeed += speedIncreasingAmount;
            if (MovingSpeed >= maxMovingSpeed) co_return;
        }
        co_await weave::WaitFrame{};
    }
}
