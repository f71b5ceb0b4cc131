// The pools of everything the track places, and the two pooled effects.
//
// An entry is free when its object is not active in the scene (inactive itself or below
// an inactive parent); deactivating an object anywhere hands it back. Pools only grow,
// and only when nothing is free.

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/PathController.h"
#include "game/vehicles/CarController.h"

using weave::ParticleSystem;
using weave::SceneObject;

namespace {

// An entry is judged by its object's state in the whole hierarchy, so a fire still switched on
// under a deactivated car counts as free too. Each entry looked at is dereferenced, so a pool must
// not hold null.
template <class C>
C* firstFree(const std::vector<C*>& pool) {
    for (C* entry : pool)
        if (!entry->sceneObject().activeInHierarchy()) return entry;
    return nullptr;
}

SceneObject* firstFree(const std::vector<SceneObject*>& pool) {
    for (SceneObject* entry : pool)
        if (!entry->activeInHierarchy()) return entry;
    return nullptr;
}

}  // namespace

SceneObject* GameManager::CloneInactive(const SceneObject& prefab) {
    SceneObject* clone = world().clone(prefab, weave::Vec3{}, weave::Quat::identity(), nullptr);
    clone->setActive(false);
    return clone;
}

SceneObject* GameManager::DrawTemplate(const std::vector<SceneObject*>& templates) {
    // An empty list has to leave before the draw, since it has no valid index. The upper bound is
    // exclusive: three templates give an index from 0 to 2.
    if (templates.empty()) return nullptr;
    return templates[static_cast<size_t>(world().random().range(0, static_cast<int>(templates.size())))];
}

// Taking does not reserve: the object stays inactive and therefore free, so a caller must activate
// it before the next take from the same pool, or both takes get the same object.
SceneObject* GameManager::TakeFree(std::vector<SceneObject*>& pool, const SceneObject* prefab) {
    if (SceneObject* free = firstFree(pool)) return free;
    // Tested after the search, so a pool without a template still serves the entries it has.
    if (!prefab) return nullptr;
    SceneObject* clone = CloneInactive(*prefab);
    pool.push_back(clone);
    return clone;
}

ParticleSystem* GameManager::TakeFree(std::vector<ParticleSystem*>& pool, const ParticleSystem* prefab) {
    if (ParticleSystem* free = firstFree(pool)) return free;
    if (!prefab) return nullptr;
    auto* effect = CloneInactive(prefab->sceneObject())->getComponent<ParticleSystem>();
    // A clone without the component on its root is not pooled, because firstFree would dereference
    // the null entry.
    if (effect) pool.push_back(effect);
    return effect;
}

PathController* GameManager::GetPathControl() {
    if (PathController* free = firstFree(listPathControl)) return free;
    if (!pathPrefab) return nullptr;
    auto* path = CloneInactive(*pathPrefab)->getComponent<PathController>();
    if (path) listPathControl.push_back(path);
    return path;
}

CarController* GameManager::GetCarControl() {
    if (CarController* free = firstFree(listCarControl)) return free;
    // Reached only when no car is free. It restarts the generator that the whole world shares, so
    // later draws elsewhere follow from this seed too. A reused car keeps the template it was
    // cloned from.
    world().random().initState(static_cast<uint32_t>(world().platform().tickCount()));
    SceneObject* prefab = DrawTemplate(carPrefabs);
    if (!prefab) return nullptr;
    auto* car = CloneInactive(*prefab)->getComponent<CarController>();
    if (car) listCarControl.push_back(car);
    return car;
}

SceneObject* GameManager::GetLeftGround() {
    // A negative index turns into a huge size_t, so the bounds check below covers it as well.
    const auto i = static_cast<size_t>(environmentIndex);
    if (i >= listEnvironment.size() || i >= listEnvironmentPrefab.size()) return nullptr;
    std::vector<SceneObject*>& pool = listEnvironment[i].listLeftGround;
    // Searched here first because the argument DrawTemplate is evaluated before TakeFree is
    // entered: without this line a random number would be drawn even when a ground is free.
    if (SceneObject* free = firstFree(pool)) return free;
    return TakeFree(pool, DrawTemplate(listEnvironmentPrefab[i].listLeftGround));
}

SceneObject* GameManager::GetRightGround() {
    const auto i = static_cast<size_t>(environmentIndex);
    if (i >= listEnvironment.size() || i >= listEnvironmentPrefab.size()) return nullptr;
    std::vector<SceneObject*>& pool = listEnvironment[i].listRightGround;
    if (SceneObject* free = firstFree(pool)) return free;
    return TakeFree(pool, DrawTemplate(listEnvironmentPrefab[i].listRightGround));
}

SceneObject* GameManager::GetLeftLamp() { return TakeFree(listLeftLamp, leftLampPrefab); }

SceneObject* GameManager::GetRightLamp() { return TakeFree(listRightLamp, rightLampPrefab); }

SceneObject* GameManager::GetMoneyPack() { return TakeFree(listMoneyPack, moneyPackPrefab); }

SceneObject* GameManager::GetHealthPack() { return TakeFree(listHealthPack, healthPackPrefab); }

ParticleSystem* GameManager::GetCarBurningParticle() {
    return TakeFree(listCarBurningParticle, carBurningParticlePrefab);
}

ParticleSystem* GameManager::GetMoneyExplodeParticle() {
    return TakeFree(listMoneyExplodeParticle, moneyExplodeParticlePrefab);
}

// --- effects -------------------------------------------------------------------------------

void GameManager::PlayCarBurningParticle(weave::Vec3 pos, weave::Transform* parent) {
    ParticleSystem* effect = GetCarBurningParticle();
    if (!effect) return;
    effect->transform().setPosition(pos);
    // A free effect may still hang under the car it burnt last; it moves to the new one.
    effect->transform().setParent(parent, true);
    // Activation takes the fire out of the pool. No routine here returns it: it is free again once
    // it or the parent above it is deactivated.
    effect->sceneObject().setActive(true);
    effect->Play();
}

void GameManager::PlayMoneyExplodeParticle(weave::Vec3 pos) {
    ParticleSystem* effect = GetMoneyExplodeParticle();
    if (!effect) return;
    effect->transform().setPosition(pos);
    effect->sceneObject().setActive(true);
    startRoutine(PlayParticle(effect));
}

weave::Routine GameManager::PlayParticle(ParticleSystem* par) {
    par->Play();
    // The effect must stay active during this wait: if it were freed and taken again early, this
    // routine would cut the new burst short.
    co_await weave::WaitSeconds{par->startLifetimeMultiplier()};
    par->sceneObject().setActive(false);
}
