/*
 * Spreads a segment's load by drawing lane points at random from a list that shrinks with each
 * draw, which keeps two objects off one point. CreateObjects fills the list and starts a routine
 * that asks the game controller for the cars and packs. Both work on the same list, so a segment
 * should be laid again only after its last placement has ended.
 */
#include "game/gameflow/PathController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameflow/GameManager.h"

namespace {
/// World units: the least a car is moved along z from its lane point.
constexpr float kMinCarOffset = 3;
/// Share of the first lane point's length that bounds a car's move along z.
constexpr float kMaxCarOffsetShare = 0.25f;
constexpr weave::Vec3 kPickupLift{0, 1, 0};
}  // namespace

void PathController::CreateObjects(int carNumber, float coinFrequency, float healthFrequency) {
    // Positions are copied now, so the segment must already stand at its new place. Clearing drops
    // points left over from its last use.
    listPos.clear();
    for (const weave::Transform* p : paths) listPos.push_back(p->position());
    startRoutine(CreatingObjects(carNumber, coinFrequency, healthFrequency));
}

weave::Vec3 PathController::TakeLanePoint() {
    // Needs a non-empty list, which the callers test first.
    const int index = world().random().range(0, static_cast<int>(listPos.size()));
    const weave::Vec3 p = listPos[static_cast<size_t>(index)];
    listPos.erase(std::find(listPos.begin(), listPos.end(), p));
    return p;
}

weave::Routine PathController::CreatingObjects(int carNumber, float coinFrequency, float healthFrequency) {
    if (paths.empty()) co_return;
    const auto* firstPad = paths[0]->sceneObject().getComponent<weave::MeshRenderer>();
    // A mesh 60 units long gives 15, so a car moves 3 to 15 units.
    const float maxLength = firstPad ? kMaxCarOffsetShare * firstPad->bounds().size().z : 0;
    const float minLength = kMinCarOffset;
    weave::Random& random = world().random();

    for (int placed = 0; placed < carNumber; ++placed) {
        // Running out of points ends the whole placement, since the packs would find none either.
        if (listPos.empty()) co_return;
        random.initState(static_cast<uint32_t>(world().platform().tickCount()));
        const weave::Vec3 p = TakeLanePoint();
        const float length = random.range(minLength, maxLength);
        const weave::Vec3 direction = random.value() <= 0.5f ? weave::Vec3::forward() : weave::Vec3::back();
        if (auto* game = GameManager::Instance()) game->CreateCar(p + direction * length);
        co_await weave::WaitFrame{};
    }

    if (random.value() <= coinFrequency) {
        if (listPos.empty()) co_return;
        const weave::Vec3 p = TakeLanePoint();
        if (auto* game = GameManager::Instance()) game->CreateMoneyPack(p + kPickupLift);
        co_await weave::WaitFrame{};
    }

    // Rolled separately from the money pack, so a segment may get both, one or neither.
    if (random.value() <= healthFrequency) {
        if (listPos.empty()) co_return;
        const weave::Vec3 p = TakeLanePoint();
        if (auto* game = GameManager::Instance()) game->CreateHealthPack(p + kPickupLift);
        co_await weave::WaitFrame{};
    }

    co_await weave::WaitFrame{};
}

void PathController::OnTriggerEnter(weave::Collider& other) {
    // This contact lays no new segment, unlike the recycler's.
    if (!other.sceneObject().compareTag("Respawn")) return;
    world().log().info(sceneObject().name());
    sceneObject().setActive(false);
}
