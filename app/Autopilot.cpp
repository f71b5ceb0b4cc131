#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/PathController.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/DataController.h"
#include "game/vehicles/PlayerController.h"

using weave::Vec3;

namespace {
/// Seconds driven ahead in each trial, and the trial's step.
constexpr float kHorizon = 1.6f;
constexpr float kStep = 1.0f / 30.0f;
/// Frames between two choices of aim; in between it only steers.
constexpr int kFramesPerPlan = 4;
/// Degrees of yaw wanted per unit of sideways distance to the aim, and the dead band.
constexpr float kYawPerUnit = 10;
constexpr float kYawBand = 2;
/// World units kept between the vehicle's box and a car's in a trial.
constexpr float kMargin = 0.3f;
/// Only what lies this far behind or ahead matters within the horizon.
constexpr float kBehind = 8, kAhead = 110;
/// Used when the scene sets no wall limit.
constexpr float kFallbackHalfWidth = 6;

/// The half to hold to turn a car at `x` heading `yaw` towards the line `aimX`: -1 left,
/// +1 right, 0 let go (the heading is near the one wanted).
float sideTowards(float aimX, float x, float yaw, float limit) {
    const float wanted = std::clamp((aimX - x) * kYawPerUnit, -limit, limit);
    if (yaw < wanted - kYawBand) return 1;
    if (yaw > wanted + kYawBand) return -1;
    return 0;
}

bool overlaps(Vec3 c0, Vec3 e0, Vec3 c1, Vec3 e1) {
    return std::fabs(c0.x - c1.x) <= e0.x + e1.x && std::fabs(c0.z - c1.z) <= e0.z + e1.z;
}

/// The vehicle as a trial drives it, under the same steering and wall rules as the game.
struct Drive {
    Vec3 pos;
    float yaw = 0;
    Vec3 dir{0, 0, 1};
    float speed = 0;
    bool touchDisable = false, hitLeft = false, hitRight = false;
    bool bounced = false;
};

}  // namespace

float Autopilot::sideFor(float aimX, const PlayerController& player) const {
    return sideTowards(aimX, player.transform().position().x,
                       PlayerController::NormalisedYaw(player.transform()),
                       static_cast<float>(player.limitTurningAngle));
}

void Autopilot::gatherObstacles(GameManager& game, const PlayerController& player) {
    boxes_.clear();
    const float z = player.transform().position().z;
    auto near = [&](Vec3 c) { return c.z > z - kBehind && c.z < z + kAhead; };
    for (CarController* car : game.listCarControl) {
        if (!car->sceneObject().activeInHierarchy() || car->isImpact || !car->meshCollider) continue;
        const weave::Bounds b = car->meshCollider->bounds();
        if (!near(b.center)) continue;
        // A car that already drove off keeps driving; one still standing waits for the vehicle.
        const Vec3 at = car->transform().position();
        const bool moving = weave::distance(at, player.transform().position()) <= game.minCarDistance;
        boxes_.push_back({b.center, b.extents, moving, 0});
    }
    auto addPickups = [&](const std::vector<weave::SceneObject*>& pool, int kind) {
        for (weave::SceneObject* item : pool) {
            if (!item->activeInHierarchy()) continue;
            auto* box = item->getComponent<weave::BoxCollider>();
            if (!box) continue;
            const weave::Bounds b = box->bounds();
            if (near(b.center)) boxes_.push_back({b.center, b.extents, false, kind});
        }
    };
    addPickups(game.listMoneyPack, 1);
    addPickups(game.listHealthPack, 2);
}

// The lanes are where the track puts its cars; between two lanes is an aim too.
void Autopilot::gatherAims(GameManager& game) {
    aims_.clear();
    if (game.listPathControl.empty()) return;
    for (weave::Transform* point : game.listPathControl.front()->paths) {
        const float x = point->localPosition().x;
        if (std::none_of(aims_.begin(), aims_.end(), [&](float a) { return std::fabs(a - x) < 0.5f; }))
            aims_.push_back(x);
    }
    std::sort(aims_.begin(), aims_.end());
    for (size_t i = 1, n = aims_.size(); i < n; ++i) aims_.push_back((aims_[i - 1] + aims_[i]) / 2);
}

Autopilot::Plan Autopilot::tryAim(float aimX, const PlayerController& player, float carSpeed,
                                  float minDistance) {
    const float limit = static_cast<float>(player.limitTurningAngle);
    const float halfRoad = player.roadHalfWidth > 0 ? player.roadHalfWidth : kFallbackHalfWidth;
    const weave::Bounds& local = body_;

    Drive d;
    d.pos = player.transform().position();
    d.yaw = PlayerController::NormalisedYaw(player.transform());
    d.dir = player.movingDirection;
    d.speed = player.MovingSpeed;
    d.touchDisable = player.touchDisable;
    d.hitLeft = player.hitLeftWall;
    d.hitRight = player.hitRightWall;

    // Scratch kept between calls: a choice allocates nothing once the vectors have grown.
    std::vector<Vec3>& cars = trialCenters_;
    std::vector<char>& moving = trialMoving_;
    cars.clear();
    moving.clear();
    for (const Box& b : boxes_) {
        cars.push_back(b.center);
        moving.push_back(b.moving ? 1 : 0);
    }

    Plan plan{aimX, kHorizon, 0};
    bool took[3] = {false, false, false};
    for (float t = kStep; t <= kHorizon + 1e-4f; t += kStep) {
        // Steering, as the game applies it.
        const float side = sideTowards(aimX, d.pos.x, d.yaw, limit);
        const float turn = player.turningSpeed * kStep;
        if (d.touchDisable) {
            d.yaw = d.yaw > 0 ? std::max(0.0f, d.yaw - turn) : std::min(0.0f, d.yaw + turn);
            d.touchDisable = d.yaw != 0;
        } else if (side < 0) {
            d.hitRight = false;
            if (!d.hitLeft) {
                d.yaw = d.yaw <= -limit ? -limit : d.yaw - turn;
                d.dir = {std::sin(d.yaw * weave::kDeg2Rad), 0, std::cos(d.yaw * weave::kDeg2Rad)};
            }
        } else if (side > 0) {
            d.hitLeft = false;
            if (!d.hitRight) {
                d.yaw = d.yaw >= limit ? limit : d.yaw + turn;
                d.dir = {std::sin(d.yaw * weave::kDeg2Rad), 0, std::cos(d.yaw * weave::kDeg2Rad)};
            }
        }
        d.speed = std::max(d.speed, std::min(player.minMovingSpeed, d.speed + player.minMovingSpeed * kStep));
        d.pos = d.pos + d.dir * d.speed * kStep;

        const float c = std::fabs(std::cos(d.yaw * weave::kDeg2Rad)),
                    s = std::fabs(std::sin(d.yaw * weave::kDeg2Rad));
        const Vec3 half{local.extents.x * c + local.extents.z * s, 0,
                        local.extents.x * s + local.extents.z * c};
        const Vec3 body = d.pos + Vec3{local.center.x, 0, local.center.z};
        if (body.x - half.x <= -halfRoad && !d.hitLeft) {
            d.pos.x = std::max(d.pos.x, -halfRoad + half.x - local.center.x);
            d.hitLeft = d.touchDisable = d.bounced = true;
            d.dir = Vec3::forward();
        } else if (body.x + half.x >= halfRoad && !d.hitRight) {
            d.pos.x = std::min(d.pos.x, halfRoad - half.x - local.center.x);
            d.hitRight = d.touchDisable = d.bounced = true;
            d.dir = Vec3::forward();
        }

        for (size_t i = 0; i < boxes_.size(); ++i) {
            const Box& b = boxes_[i];
            if (b.kind == 0) {
                if (!moving[i] && weave::distance(cars[i], d.pos) <= minDistance) moving[i] = 1;
                if (moving[i]) cars[i].z += carSpeed * kStep;
                if (overlaps(body, half + Vec3{kMargin, 0, kMargin}, cars[i], b.extents)) {
                    plan.firstHit = t;
                    break;
                }
            } else if (overlaps(body, half, cars[i], b.extents)) {
                took[b.kind] = true;
            }
        }
        if (plan.firstHit < kHorizon) break;
    }

    const float full = DataController::Get_Health_Value(player.world().prefs());
    const float missing = full > 0 ? 1 - player.currentHealth / full : 0;
    plan.value = plan.firstHit * 10 - std::fabs(aimX - aimX_) * 0.3f - (d.bounced ? 1.0f : 0.0f) +
                 (took[1] ? 0.5f : 0.0f) + (took[2] ? 1.0f + 8 * std::max(0.0f, missing) : 0.0f);
    return plan;
}

float Autopilot::steer(GameManager& game, PlayerController& player) {
    if (player.touchDisable) return 0;
    if (!haveAim_) {
        aimX_ = player.transform().position().x;
        haveAim_ = true;
    }
    if (--framesToPlan_ <= 0) {
        framesToPlan_ = kFramesPerPlan;
        gatherAims(game);
        gatherObstacles(game, player);
        // The vehicle's own box; it costs a pass over the mesh, so once per choice.
        const weave::MeshCollider* collider = player.meshCollider;
        body_ = collider && collider->sharedMesh ? collider->sharedMesh->bounds() : weave::Bounds{};
        Plan best{aimX_, -1, -1e9f};
        for (float aim : aims_) {
            const Plan p = tryAim(aim, player, game.carSpeed, game.minCarDistance);
            if (p.value > best.value) best = p;
        }
        aimX_ = best.aimX;
    }
    return sideFor(aimX_, player);
}
