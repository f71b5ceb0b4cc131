// Bodies: integration, impulses and torque impulses, and landing on solid boxes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsScene.h"

using namespace weave;
using namespace physics_test;

namespace {

constexpr float kG = 9.81f;

/// A dynamic body in empty space: no gravity, no damping, so motion is exact.
Box floatingBox(World& world, Vec3 size = {1, 1, 1}, float mass = 1) {
    Box b = makeBox(world, "box", {}, false, Body::Dynamic, size);
    b.body->useGravity = false;
    b.body->angularDrag = 0;
    b.body->mass = mass;
    return b;
}

/// Angle in radians of the rotation `q` about the world axis `axis`.
float turnedAbout(Quat q, Vec3 axis) {
    float s = dot(Vec3{q.x, q.y, q.z}, axis);
    return 2.0f * std::atan2(s, q.w);
}

}  // namespace

TEST(RigidbodyMotion, GravityMovesDynamicBodiesOnly) {
    World world;
    Box falling = makeBox(world, "falling", {0, 10, 0}, false, Body::Dynamic);
    Box kinematic = makeBox(world, "kinematic", {5, 10, 0}, false, Body::Kinematic);
    kinematic.body->velocity = {1, 0, 0};
    Box weightless = makeBox(world, "weightless", {10, 10, 0}, false, Body::Dynamic);
    weightless.body->useGravity = false;
    run(world, 1.0f);

    EXPECT_NEAR(falling.body->velocity.y, -kG, 1e-3f);
    EXPECT_NEAR(falling.obj->transform().position().y, 10 - kG / 2, 0.15f);
    EXPECT_EQ(kinematic.obj->transform().position(), (Vec3{5, 10, 0}));
    EXPECT_EQ(weightless.obj->transform().position(), (Vec3{10, 10, 0}));
}

TEST(RigidbodyMotion, DragSlowsWithoutReversing) {
    World world;
    Box b = floatingBox(world);
    b.body->velocity = {10, 0, 0};
    b.body->drag = 100;  // far beyond one step's worth
    world.frame(kStep);
    EXPECT_GT(b.body->velocity.x, 0);
    EXPECT_LT(b.body->velocity.x, 10);
}

TEST(RigidbodyImpulse, ATorqueImpulseSpinsTheBodyInPlace) {
    World world;
    Box b = floatingBox(world);  // unit cube of mass 1: inertia 1/6 about each axis
    b.body->AddTorque({0, 0.5f, 0});
    EXPECT_NEAR(b.body->angularVelocity.y, 3.0f, 1e-4f);
    EXPECT_NEAR(b.body->angularVelocity.x, 0, 1e-6f);

    run(world, 0.2f);
    EXPECT_NEAR(turnedAbout(b.obj->transform().rotation(), {0, 1, 0}), 0.6f, 1e-3f);
    EXPECT_NEAR(b.obj->transform().position().length(), 0, 1e-5f);
}

TEST(RigidbodyImpulse, AnImpulseAtAnOffCentrePointMovesAndSpins) {
    World world;
    Box b = floatingBox(world, {2, 1, 1}, 2);  // inertia about y: 2 * (4 + 1) / 12
    b.body->AddForceAtPosition({0, 0, 1}, {1, 0, 0});
    EXPECT_NEAR(b.body->velocity.z, 0.5f, 1e-5f);
    EXPECT_NEAR(b.body->angularVelocity.y, -1.2f, 1e-4f);  // (1,0,0) x (0,0,1) = (0,-1,0)

    run(world, 0.5f);
    EXPECT_NEAR(b.obj->transform().position().z, 0.25f, 1e-4f);
    EXPECT_NEAR(turnedAbout(b.obj->transform().rotation(), {0, 1, 0}), -0.6f, 1e-3f);

    Box centred = floatingBox(world);
    centred.body->AddForceAtPosition({0, 0, 1}, centred.obj->transform().position());
    EXPECT_EQ(centred.body->angularVelocity, Vec3{});
}

TEST(RigidbodyImpulse, BodiesTurnAboutTheirCollidersCentre) {
    World world;
    Box b = floatingBox(world);
    b.collider->center = {1, 0, 0};  // the box, and so the centre of mass, sits beside the origin
    EXPECT_NEAR(distance(b.body->worldCenterOfMass(), {1, 0, 0}), 0, 1e-6f);

    // Pushing the origin is off-centre: the box spins, its centre drifts straight on.
    b.body->AddForceAtPosition({0, 0, 1}, {0, 0, 0});
    EXPECT_NEAR(b.body->angularVelocity.y, 6, 1e-4f);  // (-1,0,0) x (0,0,1) over inertia 1/6
    run(world, 1.0f);
    Vec3 com = b.body->worldCenterOfMass();
    EXPECT_NEAR(com.x, 1, 1e-3f);
    EXPECT_NEAR(com.y, 0, 1e-3f);
    EXPECT_NEAR(com.z, 1, 1e-3f);
}

// --- landing -----------------------------------------------------------------------------

namespace {

struct Road {
    World world;
    /// Top face at y = 0.5, from x -2 to 2 and z -10 to 10.
    Box deck;
    explicit Road(Body deckBody = Body::None)
        : deck(makeBox(world, "deck", {}, false, deckBody, {4, 1, 20})) {}
    Box drop(Vec3 at) { return makeBox(world, "crate", at, false, Body::Dynamic); }
};

}  // namespace

TEST(RigidbodyLanding, ABoxDroppedOnStaticOrKinematicBoxesComesToRestOnTop) {
    for (Body deckBody : {Body::None, Body::Kinematic}) {
        SCOPED_TRACE(deckBody == Body::None ? "static deck" : "kinematic deck");
        Road road(deckBody);
        Box crate = road.drop({0, 3, 0});
        crate.body->angularVelocity = {0, 0, 2};
        float highestAfterImpact = -1e9f;
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            road.world.frame(kStep);
            landed = landed || crate.body->velocity.y > 0;
            if (landed) highestAfterImpact = std::max(highestAfterImpact, crate.body->velocity.y);
        }
        // Hit at about 5.4 m/s: it bounces a little, not back up.
        EXPECT_GT(highestAfterImpact, 0.5f);
        EXPECT_LT(highestAfterImpact, 2.0f);

        run(road.world, 2.0f);
        Bounds box = crate.collider->bounds();
        EXPECT_NEAR(box.min().y, 0.5f, 0.01f);
        EXPECT_LT(crate.body->velocity.length(), 0.01f);
        EXPECT_LT(crate.body->angularVelocity.length(), 0.01f);
        EXPECT_EQ(road.deck.obj->transform().position(), Vec3{});
    }
}

TEST(RigidbodyLanding, ABoxPastTheEdgeFallsBy) {
    Road road;
    Box crate = road.drop({2.6f, 3, 0});
    run(road.world, 2.0f);
    EXPECT_LT(crate.obj->transform().position().y, -5);
    EXPECT_NEAR(crate.obj->transform().position().x, 2.6f, 1e-4f);
}

TEST(RigidbodyLanding, FrictionStopsASlideAndASlideOffTheSideFalls) {
    Road road;
    Box along = road.drop({-1, 1, -8});
    along.body->velocity = {0, 0, 5};
    Box across = road.drop({1, 1, 0});
    across.body->velocity = {6, 0, 0};
    run(road.world, 3.0f);

    // Coulomb friction of 0.6 stops 5 m/s in about 0.85 s and 2.1 m.
    Vec3 p = along.obj->transform().position();
    EXPECT_NEAR(p.y, 1, 0.01f);
    EXPECT_GT(p.z, -7.0f);
    EXPECT_LT(p.z, -5.0f);
    EXPECT_LT(along.body->velocity.length(), 0.01f);

    EXPECT_LT(across.obj->transform().position().y, -5);
}

// Two road boxes meet at z = 5. The one a box rests on decides, not the side face of the next.
TEST(RigidbodyLanding, TheSeamBetweenTwoBoxesIsNoObstacle) {
    auto road = [](World& world) {
        makeBox(world, "far", {0, 0, 10}, false, Body::None, {4, 1, 10});
        makeBox(world, "near", {0, 0, 0}, false, Body::None, {4, 1, 10});
    };
    {
        SCOPED_TRACE("dropped with its front just over the seam");
        World world;
        road(world);
        Box crate = makeBox(world, "crate", {0, 2, 4.55f}, false, Body::Dynamic);
        run(world, 1.0f);
        EXPECT_NEAR(crate.obj->transform().position().z, 4.55f, 1e-4f);
        EXPECT_NEAR(crate.obj->transform().position().y, 1, 0.01f);
    }
    {
        SCOPED_TRACE("sliding across");
        World world;
        road(world);
        Box crate = makeBox(world, "crate", {0, 1, 2}, false, Body::Dynamic);
        crate.body->velocity = {0, 0, 8};
        run(world, 0.8f);  // friction alone leaves it at z 6.5, moving at 3.3 m/s
        EXPECT_GT(crate.obj->transform().position().z, 6.2f);
        EXPECT_GT(crate.body->velocity.z, 3.0f);
        EXPECT_NEAR(crate.obj->transform().position().y, 1, 0.01f);
    }
}

TEST(RigidbodyLanding, TriggersAreNotSolid) {
    World world;
    makeBox(world, "zone", {}, true, Body::None, {4, 1, 4});
    Box crate = makeBox(world, "crate", {0, 2, 0}, false, Body::Dynamic);
    run(world, 1.0f);
    EXPECT_LT(crate.obj->transform().position().y, -1);
}

TEST(KinematicBodyTest, LeftoverMotionIsDroppedWhileKinematic) {
    weave::World world;
    weave::SceneObject* o = world.createObject("car");
    o->addComponent<weave::BoxCollider>();
    auto* body = o->addComponent<weave::Rigidbody>();
    body->useGravity = false;
    body->AddForce({0, 5, 0});
    body->AddTorque({0, 3, 0});
    world.frame(0.02f);
    EXPECT_GT(o->transform().position().y, 0.0f);
    body->isKinematic = true;  // put back in the pool
    world.frame(0.02f);
    const weave::Vec3 rest = o->transform().position();
    body->isKinematic = false;  // reused: only the new push counts
    world.frame(0.02f);
    EXPECT_EQ(body->velocity, weave::Vec3{});
    EXPECT_EQ(o->transform().position(), rest);
}
