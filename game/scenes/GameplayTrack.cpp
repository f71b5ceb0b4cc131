// The track of the gameplay scene: the game controller with its tuning and templates, the
// first segment, the recycler and the "Respawn" volume that travels with it.
//
// Geometry (world units, TrackMeasures.h): a segment is a 12-wide, 60-long road of three
// lanes with a wall on each side; the road is the segment's first child, so the controller
// measures pathZLength = 60 and pathXLength = 30 from it. Side grounds stand 30 to either side and
// reach from the wall outwards; lamps stand one unit further out than their ground.
// Everything that sits above the road's level carries a collider within the recycler's
// reach, so the recycler hands it back to its pool when it passes; the segment's own
// trigger volume lies below that reach.

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/Art.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/ObjectReseter.h"
#include "game/gameflow/PathController.h"
#include "game/scenes/GameplaySteps.h"
#include "game/scenes/TrackMeasures.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/ItemController.h"

using weave::BoxCollider;
using weave::MeshRenderer;
using weave::SceneObject;
using weave::Vec3;
using weave::World;

namespace {

using track::kLanes;
using track::kLaneWidth;
using track::kRoadWidth;
using track::kSegmentLength;
using track::kWallHeight;
using track::kWallThickness;
/// Two rows of lane points per segment, one in each half: six points, two more than the
/// most cars and pickups a segment places.
constexpr float kLaneRowZ = 15;
/// The first lane point's pad: a car moves up to a quarter of its length (7) from its lane
/// point. It only measures; drawn, it would show as lighter patches on the asphalt.
constexpr float kLanePadLength = 28;
constexpr float kLanePadWidth = kLaneWidth - 0.7f;
/// Below the road, out of the recycler's reach.
constexpr float kSegmentTriggerY = -4;
/// Distance of a side ground's centre from the road's centre: 2.5 × the road's width,
/// as the controller measures it.
constexpr float kGroundOffset = 2.5f * kRoadWidth;
constexpr float kRoadEdge = kRoadWidth / 2 + kWallThickness;
/// A ground plate reaches from the wall to 40 units beyond its centre.
constexpr float kGroundWidth = kGroundOffset - kRoadEdge + 40;
constexpr float kGroundShift = (kGroundOffset - kRoadEdge + 40) / 2 - (kGroundOffset - kRoadEdge);
/// The recycler: a slab across road, grounds and lamps, deep enough that no physics step
/// jumps it over anything, standing behind the first segment.
constexpr Vec3 kRecyclerSize{2 * (kGroundOffset + kGroundWidth), 14, 10};
/// It switches a segment off as soon as it touches the segment's near end, so it trails
/// more than a segment's length behind the nearest road the camera can see (about 9 units
/// ahead of the camera, which is 18 behind the car).
constexpr float kRecyclerGap = 50;
/// Frames after the scene's first until every ground of the first segments is in place.
constexpr int kFramesToLayGrounds = 2;

std::shared_ptr<weave::Material> lookMaterial(const art::Look& look, const std::string& name) {
    auto m = std::make_shared<weave::Material>();
    m->name = name;
    m->mainTexture = look.texture;
    return m;
}

MeshRenderer* addRenderer(SceneObject& obj, art::MeshPtr mesh, std::shared_ptr<weave::Material> material) {
    auto* r = obj.addComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->setSharedMaterial(std::move(material));
    return r;
}

BoxCollider* addBox(SceneObject& obj, Vec3 center, Vec3 size, bool trigger) {
    auto* c = obj.addComponent<BoxCollider>();
    c->center = center;
    c->size = size;
    c->isTrigger = trigger;
    return c;
}

SceneObject* child(World& world, const char* name, SceneObject& parent, Vec3 localPos) {
    SceneObject* c = world.createObject(name, &parent.transform());
    c->transform().setLocalPosition(localPos);
    return c;
}

// --- segment ---------------------------------------------------------------------------------

void addWall(World& world, SceneObject& segment, const char* name, float side) {
    const art::Look look = art::sideWall(art::cacheOf(world), kWallHeight, kWallThickness, kSegmentLength);
    SceneObject* wall =
        child(world, name, segment, {side * (kRoadWidth + kWallThickness) / 2, kWallHeight / 2, 0});
    wall->setTag(name);
    addRenderer(*wall, look.mesh, lookMaterial(look, "Wall"));
    // The collider reaches far out beyond the kerb: the car moves once a frame, and after a
    // stall (a frame of up to 1/3 s) it may step several units sideways, past a thin wall.
    constexpr float kDepth = 8;
    addBox(*wall, {side * (kDepth - kWallThickness) / 2, 0, 0}, {kDepth, kWallHeight, kSegmentLength}, false);
}

SceneObject* buildSegmentTemplate(World& world) {
    SceneObject* segment = world.createTemplate("Path");
    segment->setTag("Finish");
    auto* path = segment->addComponent<PathController>();
    addBox(*segment, {0, kSegmentTriggerY, 0}, {kRoadWidth, 1, kSegmentLength}, true);

    // The road comes first: its bounds are the segment's measures.
    const art::Look road = art::roadSegment(art::cacheOf(world), kRoadWidth, kSegmentLength, kLanes);
    SceneObject* surface = child(world, "Road", *segment, {});
    addRenderer(*surface, road.mesh, lookMaterial(road, "Road"));
    // Deep below its top face, so a wreck falling fast cannot pass through it in one step.
    addBox(*surface, {0, -1, 0}, {kRoadWidth, 2, kSegmentLength}, false);

    addWall(world, *segment, "LeftWall", -1);
    addWall(world, *segment, "RightWall", 1);

    for (float row : {-kLaneRowZ, kLaneRowZ})
        for (int lane = 0; lane < kLanes; ++lane) {
            SceneObject* point = child(world, "LanePoint", *segment, {track::laneX(lane), 0.01f, row});
            path->paths.push_back(&point->transform());
        }
    auto padMaterial = std::make_shared<weave::Material>();
    padMaterial->name = "LanePad";
    MeshRenderer* pad =
        addRenderer(path->paths.front()->sceneObject(),
                    art::lanePad(art::cacheOf(world), kLanePadWidth, kLanePadLength), padMaterial);
    pad->visible = false;
    return segment;
}

// --- traffic and pickups ---------------------------------------------------------------------

void buildCarTemplates(World& world, GameManager& game) {
    for (int v = 0; v < art::trafficCarVariants(); ++v) {
        const art::Look look = art::trafficCar(art::cacheOf(world), v);
        SceneObject* car = world.createTemplate("TrafficCar" + std::to_string(v));
        auto* render = addRenderer(*car, look.mesh, lookMaterial(look, "TrafficCar"));
        auto* collider = car->addComponent<weave::MeshCollider>();
        collider->isTrigger = true;
        auto* body = car->addComponent<weave::Rigidbody>();
        body->isKinematic = true;
        // A hit's push is divided by the mass once more when it becomes velocity: at 2.5 a
        // car hit at top speed is knocked a few metres up and ahead, not out of sight.
        body->mass = 2.5f;
        auto* controller = car->addComponent<CarController>();
        controller->rigid = body;
        controller->meshCollider = collider;
        controller->render = render;
        game.carPrefabs.push_back(car);
    }
}

SceneObject* buildPickupTemplate(World& world, const char* name, const art::Look& look, ItemType type) {
    SceneObject* pack = world.createTemplate(name);
    addRenderer(*pack, look.mesh, lookMaterial(look, name));
    const weave::Bounds b = look.mesh->bounds();
    auto* box = addBox(*pack, b.center, b.size(), true);
    auto* item = pack->addComponent<ItemController>();
    item->itemType = type;
    item->boxCollider = box;
    return pack;
}

SceneObject* buildLampTemplate(World& world, const char* name, bool leftSide) {
    const art::Look post = art::lampPost(art::cacheOf(world), leftSide);
    SceneObject* lamp = world.createTemplate(name);
    addRenderer(*lamp, post.mesh, lookMaterial(post, "LampPost"));
    const weave::Bounds b = post.mesh->bounds();
    addBox(*lamp, b.center, b.size(), true);

    auto glow = std::make_shared<weave::Material>();
    glow->name = "LampHead";
    glow->color = art::lampGlowColor();
    glow->emission = art::lampGlowColor();
    addRenderer(*child(world, "Head", *lamp, {}), art::lampHead(art::cacheOf(world), leftSide), glow);
    return lamp;
}

weave::ParticleSystem* buildEffectTemplate(World& world, const char* name,
                                           void (*configure)(art::Cache&, weave::ParticleSystem&)) {
    auto* effect = world.createTemplate(name)->addComponent<weave::ParticleSystem>();
    configure(art::cacheOf(world), *effect);
    return effect;
}

// --- environments ----------------------------------------------------------------------------

/// A side ground: a plate tinted by the shared ground material, carrying the solid
/// collider that the recycler meets, and its props.
SceneObject* buildGroundTemplate(World& world, art::Environment env, int variant, bool leftSide,
                                 const std::shared_ptr<weave::Material>& groundMaterial) {
    const std::string name = std::string(leftSide ? "LeftGround" : "RightGround") +
                             std::to_string(static_cast<int>(env)) + "_" + std::to_string(variant);
    SceneObject* ground = world.createTemplate(name);
    const float shift = leftSide ? -kGroundShift : kGroundShift;
    SceneObject* plate = child(world, "Plate", *ground, {shift, 0, 0});
    addRenderer(*plate, art::groundPlate(art::cacheOf(world), kGroundWidth, kSegmentLength), groundMaterial);
    addBox(*ground, {shift, -0.05f, 0}, {kGroundWidth, 0.1f, kSegmentLength}, false);

    // Only the first environment is in the first picture; a run reaches the others later.
    const art::Look props =
        env == art::Environment::Countryside
            ? art::groundProps(art::cacheOf(world), env, variant, leftSide, kGroundWidth, kSegmentLength)
            : art::groundPropsLater(art::cacheOf(world), env, variant, leftSide, kGroundWidth,
                                    kSegmentLength);
    addRenderer(*child(world, "Props", *ground, {shift, 0, 0}), props.mesh,
                lookMaterial(props, "GroundProps"));
    return ground;
}

void buildEnvironments(World& world, GameManager& game) {
    for (int e = 0; e < art::kEnvironmentCount; ++e) {
        const auto env = static_cast<art::Environment>(e);
        EnvironmentData data;
        data.groundColor = art::groundColor(env);
        const int variants = std::max(1, art::groundPropVariants(env));
        for (int v = 0; v < variants; ++v) {
            data.listLeftGround.push_back(buildGroundTemplate(world, env, v, true, game.groundMaterial));
            data.listRightGround.push_back(buildGroundTemplate(world, env, v, false, game.groundMaterial));
        }
        game.listEnvironmentPrefab.push_back(std::move(data));
    }
}

/// The first segment's grounds are scene data, not pooled: the controller lays grounds
/// only beside the segments it lays.
void placeFirstGrounds(World& world, const GameManager& game) {
    const EnvironmentData& first = game.listEnvironmentPrefab.front();
    const Vec3 at = game.firstPath->transform().position();
    world.clone(*first.listLeftGround.front(), at + Vec3{-kGroundOffset, 0, 0}, weave::Quat::identity());
    world.clone(*first.listRightGround.front(), at + Vec3{kGroundOffset, 0, 0}, weave::Quat::identity());
}

// --- recycler --------------------------------------------------------------------------------

/// Behind the first segment. Its child "Respawn" is a slab of the same size just ahead of
/// it: traffic cars touch it before the recycler reaches them and switch themselves off,
/// which puts their colour back and hands their fire back to its pool (a car put away by
/// the recycler alone would carry both into its next life). It stays above the segments'
/// own trigger volumes, so it never switches a segment off.
void buildRecycler(World& world, const SceneObject& firstPath) {
    const float z =
        firstPath.transform().position().z - kSegmentLength / 2 - kRecyclerGap - kRecyclerSize.z / 2;
    const Vec3 center{0, kRecyclerSize.y / 2 - 2, 0};
    SceneObject* recycler = world.createObject("ObjectReseter");
    recycler->transform().setPosition({0, 0, z});
    addBox(*recycler, center, kRecyclerSize, true);
    auto* body = recycler->addComponent<weave::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    recycler->addComponent<ObjectReseter>();

    SceneObject* respawn = child(world, "Respawn", *recycler, {0, 0, kRecyclerSize.z + 1});
    respawn->setTag("Respawn");
    addBox(*respawn, center, kRecyclerSize, true);
}

}  // namespace

std::vector<std::function<void()>> firstGroundsAhead(World& world) {
    std::vector<std::function<void()>> steps;
    art::Cache& cache = art::cacheOf(world);
    for (int v = 0; v < art::groundPropVariants(art::Environment::Countryside); ++v)
        for (const bool leftSide : {true, false})
            steps.push_back([&cache, v, leftSide] {
                art::groundProps(cache, art::Environment::Countryside, v, leftSide, kGroundWidth,
                                 kSegmentLength);
            });
    return steps;
}

void buildGameplayTrack(World& world) {
    SceneObject* controller = world.createObject("GameManager");
    controller->setActive(false);
    auto* game = controller->addComponent<GameManager>();
    // A burnt car is charcoal, still shaded by the light; black would draw a flat slab.
    game->carBurningColor = art::wreckColor();

    game->pathPrefab = buildSegmentTemplate(world);
    game->firstPath = world.clone(*game->pathPrefab, Vec3{}, weave::Quat::identity());
    game->firstPath->setName("FirstPath");
    game->leftLampPrefab = buildLampTemplate(world, "LeftLamp", true);
    game->rightLampPrefab = buildLampTemplate(world, "RightLamp", false);
    game->moneyPackPrefab =
        buildPickupTemplate(world, "MoneyPack", art::moneyPack(art::cacheOf(world)), ItemType::MoneyPack);
    game->healthPackPrefab =
        buildPickupTemplate(world, "HealthPack", art::healthPack(art::cacheOf(world)), ItemType::HealthPack);
    game->carBurningParticlePrefab = buildEffectTemplate(world, "CarBurningParticle", art::burningEffect);
    game->moneyExplodeParticlePrefab =
        buildEffectTemplate(world, "MoneyExplodeParticle", art::moneyBurstEffect);
    buildCarTemplates(world, *game);

    game->groundMaterial = std::make_shared<weave::Material>();
    game->groundMaterial->name = "Ground";
    game->groundMaterial->color = art::groundColor(art::Environment::Countryside);
    buildEnvironments(world, *game);
    placeFirstGrounds(world, *game);

    buildRecycler(world, *game->firstPath);
    controller->setActive(true);
    // The grounds beside the segments laid at the start come one and two frames after the
    // scene's first (CreateGrounds): the first picture shown is the one they stand in.
    world.holdDrawing(kFramesToLayGrounds);
}
