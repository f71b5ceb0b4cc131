// World boxes of box and mesh colliders under parents that move, turn and scale them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "PhysicsScene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

using namespace weave;
using namespace physics_test;

namespace {

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

/// A child at local (1, 0, 0) of a parent at (10, 0, 0).
SceneObject* childOf(World& world, Vec3 parentEuler, Vec3 parentScale) {
    SceneObject* parent = world.createObject("parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles(parentEuler);
    parent->transform().setLocalScale(parentScale);
    SceneObject* child = world.createObject("child", &parent->transform());
    child->transform().setLocalPosition({1, 0, 0});
    return child;
}

/// A mesh spanning x -1..1, y 0..2, z -0.5..0.5.
std::shared_ptr<Mesh> wedge() {
    auto m = std::make_shared<Mesh>();
    m->positions = {{-1, 0, -0.5f}, {1, 0, 0.5f}, {0, 2, 0}};
    return m;
}

}  // namespace

TEST(ColliderBounds, BoxUnderATurnedAndScaledParent) {
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Vec3 parentEuler, parentScale;
        Vec3 center, extents;
    };
    // The box has centre (0, 1, 0) and size (1, 2, 3): its parent-space centre is (1, 1, 0).
    const Case cases[] = {
        {"unturned", {0, 0, 0}, {1, 1, 1}, {11, 1, 0}, {0.5f, 1, 1.5f}},
        // Yaw 90 turns +x to -z and +z to +x.
        {"yaw 90, scale (2,3,4)", {0, 90, 0}, {2, 3, 4}, {10, 3, -2}, {6, 3, 1}},
        // The world box encloses the turned one.
        {"yaw 45", {0, 45, 0}, {1, 1, 1}, {10 + h, 1, -h}, {2 * h, 1, 2 * h}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto* box = childOf(world, c.parentEuler, c.parentScale)->addComponent<BoxCollider>();
        box->center = {0, 1, 0};
        box->size = {1, 2, 3};
        Bounds b = box->bounds();
        expectNear(b.center, c.center);
        expectNear(b.extents, c.extents);
    }
}

TEST(ColliderBounds, MeshColliderTakesItsOwnMeshOrElseTheRenderersMesh) {
    World world;
    SceneObject* child = childOf(world, {0, 0, 0}, {2, 1, 1});
    child->addComponent<MeshRenderer>()->mesh = wedge();
    auto* collider = child->addComponent<MeshCollider>();
    expectNear(collider->bounds().center, {12, 1, 0});
    expectNear(collider->bounds().extents, {2, 1, 0.5f});

    auto own = std::make_shared<Mesh>();
    own->positions = {{0, 0, 0}, {1, 1, 1}};
    collider->sharedMesh = own;
    expectNear(collider->bounds().center, {13, 0.5f, 0.5f});
    expectNear(collider->bounds().extents, {1, 0.5f, 0.5f});

    // Edited in place: the version tells the collider its box is stale.
    own->positions.push_back({3, 0, 0});
    ++own->version;
    expectNear(collider->bounds().center, {15, 0.5f, 0.5f});
}

TEST(ColliderBounds, AMeshColliderWithoutAMeshTouchesNothing) {
    World world;
    Box sensor = makeBox(world, "sensor", {}, true, Body::Kinematic);
    SceneObject* empty = world.createObject("empty");
    empty->addComponent<MeshCollider>();
    world.frame(kStep);
    EXPECT_TRUE(sensor.log->entered.empty());

    empty->addComponent<MeshRenderer>()->mesh = wedge();
    world.frame(kStep);
    EXPECT_EQ(sensor.log->entered, std::vector<std::string>{"empty"});
}
