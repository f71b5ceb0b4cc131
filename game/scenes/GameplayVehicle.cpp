// The player's vehicle at the start of the track, its light-trail template and effects,
// and the main camera that follows it.

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/art/Art.h"
#include "game/gameflow/CameraController.h"
#include "game/gameflow/CameraFit.h"
#include "game/scenes/CharacterTable.h"
#include "game/scenes/GameplaySteps.h"
#include "game/scenes/TrackMeasures.h"
#include "game/vehicles/PlayerController.h"

using weave::Vec3;

namespace {

constexpr Vec3 kStart{0, 0, 0};
/// Behind and above the start, looking down the road; CameraFit sets the height and pitch
/// for the screen's shape (these are landscape's).
constexpr Vec3 kCameraOffset{0, 11, -18};
constexpr float kCameraPitch = 20;
constexpr float kCameraFieldOfView = 60;
/// What stays in view across on every screen shape: the middle of either wall's top beside
/// the rear of the car at its body's height, so a car held against a wall is wholly on
/// screen from tall phones to landscape.
constexpr Vec3 kViewEdge{track::kRoadWidth / 2 + track::kWallThickness / 2, 0.9f, -2.5f};
/// Kilograms: decides how far the death impulse throws the wreck.
constexpr float kVehicleMass = 2;

// Two thin light ribbons from the rear lights. A trail left behind removes itself once
// its last point has faded, so released trails do not pile up during a run.
weave::SceneObject* buildTrailTemplate(weave::World& world) {
    weave::SceneObject* trail = world.createTemplate("Trail");
    auto* ribbon = trail->addComponent<weave::TrailRenderer>();
    ribbon->time = 0.5f;
    ribbon->startWidth = 0.18f;
    ribbon->endWidth = 0.02f;
    ribbon->startColor = {1.0f, 0.35f, 0.3f, 0.9f};
    ribbon->endColor = {1.0f, 0.6f, 0.5f, 0};
    ribbon->minVertexDistance = 0.3f;
    ribbon->autodestruct = true;
    auto material = std::make_shared<weave::Material>();
    material->name = "Trail";
    material->unlit = true;
    material->transparent = true;
    ribbon->material = material;
    return trail;
}

weave::SceneObject* addEffect(weave::World& world, weave::Transform& parent, const char* name,
                              void (*setUp)(art::Cache&, weave::ParticleSystem&)) {
    weave::SceneObject* effect = world.createObject(name, &parent);
    setUp(art::cacheOf(world), *effect->addComponent<weave::ParticleSystem>());
    effect->setActive(false);
    return effect;
}

void buildVehicle(weave::World& world) {
    weave::SceneObject* vehicle = world.createObject("Player");
    vehicle->setActive(false);
    vehicle->setTag("Player");
    vehicle->transform().setPosition(kStart);

    // Until set-up copies the selected character's look, the first character's stands in.
    const CharacterRow& first = kCharacterTable.front();
    const art::Look look = art::car(art::cacheOf(world), first.look);
    auto* renderer = vehicle->addComponent<weave::MeshRenderer>();
    renderer->mesh = look.mesh;
    auto material = std::make_shared<weave::Material>();
    material->name = "Player body";
    material->mainTexture = look.texture;
    renderer->setSharedMaterial(material);
    auto* collider = vehicle->addComponent<weave::MeshCollider>();
    collider->sharedMesh = look.mesh;
    collider->isTrigger = true;
    auto* body = vehicle->addComponent<weave::Rigidbody>();
    body->isKinematic = true;
    body->mass = kVehicleMass;

    weave::SceneObject* leftAnchor = world.createObject("LeftTrailAnchor", &vehicle->transform());
    leftAnchor->transform().setLocalPosition(art::carTrailAnchor(first.look.shape, true));
    weave::SceneObject* rightAnchor = world.createObject("RightTrailAnchor", &vehicle->transform());
    rightAnchor->transform().setLocalPosition(art::carTrailAnchor(first.look.shape, false));

    auto* player = vehicle->addComponent<PlayerController>();
    player->starEffect = addEffect(world, vehicle->transform(), "StarEffect", art::healingStarEffect);
    player->auraEffect = addEffect(world, vehicle->transform(), "AuraEffect", art::healingAuraEffect);
    player->carBurningEffect = addEffect(world, vehicle->transform(), "BurningEffect", art::fireEffect);
    // At the body's middle, which stays the middle however the wreck lands; smoke rises over
    // the fire, shown and hidden with it.
    player->carBurningEffect->transform().setLocalPosition({0, 0.8f, 0});
    weave::SceneObject* smoke =
        addEffect(world, player->carBurningEffect->transform(), "Smoke", art::smokeEffect);
    smoke->setActive(true);
    player->leftTrailTrans = &leftAnchor->transform();
    player->rightTrailTrans = &rightAnchor->transform();
    player->trailPrefab = buildTrailTemplate(world);
    player->roadHalfWidth = track::kRoadWidth / 2;
    vehicle->setActive(true);
}

void buildCamera(weave::World& world) {
    weave::SceneObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition(kStart + kCameraOffset);
    cam->transform().setEulerAngles({kCameraPitch, 0, 0});
    auto* camera = cam->addComponent<weave::Camera>();
    // The fog melts the far road into this colour.
    camera->backgroundColor = art::skyHorizonColor();
    // Height, pitch and angle of view follow the screen's shape.
    auto* fit = cam->addComponent<CameraFit>();
    fit->fieldOfView = kCameraFieldOfView;
    fit->viewEdge = kViewEdge;
    fit->offset = kCameraOffset;
    cam->addComponent<CameraController>();
}

}  // namespace

void buildGameplayVehicle(weave::World& world) {
    buildVehicle(world);
    buildCamera(world);
}
