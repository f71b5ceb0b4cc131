// Trigger contacts: when they begin, who is told, and delivery while handlers change the scene.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsScene.h"

using namespace weave;
using namespace physics_test;

namespace {

using Names = std::vector<std::string>;

// Far enough from the origin that the boxes placed here and there cannot touch.
constexpr Vec3 kFar{50, 0, 0};

class PhysicsTriggers : public ::testing::Test {
protected:
    World world;
};

}  // namespace

TEST_F(PhysicsTriggers, AContactIsToldOncePerOverlapToBothSides) {
    Box sensor = makeBox(world, "sensor", {}, true, Body::Kinematic);
    Box crate = makeBox(world, "crate", kFar, false, Body::None);
    world.frame(kStep);
    EXPECT_TRUE(sensor.log->entered.empty());

    crate.obj->transform().setPosition({0.9f, 0, 0});  // boxes overlap by 0.1
    // Ten steps of unbroken overlap, yet one entry on each side: a contact is told when it begins,
    // not while it lasts.
    run(world, 0.2f);
    EXPECT_EQ(sensor.log->entered, Names{"crate"});
    EXPECT_EQ(crate.log->entered, Names{"sensor"});

    crate.obj->transform().setPosition(kFar);
    // A step has to see the boxes apart. That ends the contact, and so the return below counts as
    // a new one.
    world.frame(kStep);
    crate.obj->transform().setPosition({0.5f, 0, 0});
    run(world, 0.2f);
    EXPECT_EQ(sensor.log->entered, (Names{"crate", "crate"}));
    EXPECT_EQ(crate.log->entered, (Names{"sensor", "sensor"}));
}

TEST_F(PhysicsTriggers, SwitchingASideOffAndOnStartsAFreshContact) {
    struct Case {
        const char* name;
        std::function<void(Box&, bool)> setOn;
    };
    // Two ways to take a collider out of play, which must behave alike: through its object or
    // through the component itself.
    const Case cases[] = {
        {"object active", [](Box& b, bool on) { b.obj->setActive(on); }},
        {"collider enabled", [](Box& b, bool on) { b.collider->setEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Box sensor = makeBox(w, "sensor", {}, true, Body::Kinematic);
        Box crate = makeBox(w, "crate", {}, false, Body::None);
        w.frame(kStep);
        ASSERT_EQ(sensor.log->entered.size(), 1u);

        c.setOn(crate, false);
        w.frame(kStep);
        EXPECT_EQ(sensor.log->entered.size(), 1u) << "an inactive collider touches nothing";
        c.setOn(crate, true);
        w.frame(kStep);
        EXPECT_EQ(sensor.log->entered.size(), 2u);

        // Off and on again between two steps, without ever separating.
        c.setOn(crate, false);
        // No step runs between the two calls, so comparing overlaps from step to step would show
        // nothing. The contact has to end with the switch itself for the third entry to appear.
        c.setOn(crate, true);
        w.frame(kStep);
        EXPECT_EQ(sensor.log->entered.size(), 3u);
    }
}

TEST_F(PhysicsTriggers, PairsThatDoNotQualifyAreNeverTold) {
    struct Case {
        const char* name;
        std::function<void(World&, std::vector<Box>&)> build;
    };
    // All boxes sit at the origin and overlap, so only the rule named in each case can keep the
    // pair from being told.
    const Case cases[] = {
        {"two static colliders, one a trigger",
         [](World& w, std::vector<Box>& out) {
             // One of them is a trigger, but a contact also needs a Rigidbody on at least one
             // side.
             out.push_back(makeBox(w, "a", {}, true, Body::None));
             out.push_back(makeBox(w, "b", {}, false, Body::None));
         }},
        {"two solid colliders on bodies",
         [](World& w, std::vector<Box>& out) {
             // Both have bodies, but a contact also needs a trigger on at least one side.
             out.push_back(makeBox(w, "a", {}, false, Body::Kinematic));
             out.push_back(makeBox(w, "b", {}, false, Body::Kinematic));
         }},
        {"a collider on an inactive object",
         [](World& w, std::vector<Box>& out) {
             out.push_back(makeBox(w, "a", {}, true, Body::Kinematic));
             out.push_back(makeBox(w, "b", {}, false, Body::None));
             out.back().obj->setActive(false);
         }},
        {"a collider under an inactive parent",
         [](World& w, std::vector<Box>& out) {
             out.push_back(makeBox(w, "a", {}, true, Body::Kinematic));
             SceneObject* parent = w.createObject("parent");
             out.push_back(makeBox(w, "b", {}, false, Body::None));
             // Both objects are at the origin, so the new parent does not move the box. The child
             // itself stays switched on; only its parent is off.
             out.back().obj->transform().setParent(&parent->transform());
             parent->setActive(false);
         }},
        {"a trigger and a solid collider of the same body",
         [](World& w, std::vector<Box>& out) {
             out.push_back(makeBox(w, "car", {}, false, Body::Kinematic));
             // The child has no Rigidbody of its own, so its trigger belongs to the car's body, as
             // the car's solid box does.
             SceneObject* child = w.createObject("sensor", &out.back().obj->transform());
             child->addComponent<BoxCollider>()->isTrigger = true;
             // Collider and body stay null because the loop below reads only `obj` and `log`.
             // `child` is a pointer of its own, so it stays good when the vector grows.
             out.push_back({child, nullptr, nullptr, child->addComponent<ContactLog>()});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        std::vector<Box> boxes;
        c.build(w, boxes);
        run(w, 0.1f);
        for (const Box& b : boxes) EXPECT_TRUE(b.log->entered.empty()) << b.obj->name();
    }
}

TEST_F(PhysicsTriggers, EveryComponentOfEachSideIsToldWithTheOtherCollider) {
    Box sensor = makeBox(world, "sensor", {}, true, Body::None);
    Box car = makeBox(world, "car", {}, false, Body::Kinematic);
    auto* second = car.obj->addComponent<ContactLog>();
    second->setEnabled(false);  // disabled components are told too
    Collider* toldWith = nullptr;
    // Keeps the address of the collider passed in, to check that a component is handed the other
    // side's collider and not its own.
    second->onEnter = [&](Collider& other) { toldWith = &other; };
    world.frame(kStep);

    EXPECT_EQ(car.log->entered, Names{"sensor"});
    EXPECT_EQ(second->entered, Names{"sensor"});
    EXPECT_EQ(toldWith, sensor.collider);
    EXPECT_EQ(sensor.log->entered, Names{"car"});
}

TEST_F(PhysicsTriggers, TheSolidSideIsToldBeforeTheTrigger) {
    Names order;
    // The pickup is made first, so the expected order cannot come from the order of creation.
    Box pickup = makeBox(world, "pickup", {}, true, Body::None);
    Box player = makeBox(world, "player", {}, false, Body::Kinematic);
    pickup.log->onEnter = [&](Collider&) { order.push_back("pickup"); };
    player.log->onEnter = [&](Collider&) { order.push_back("player"); };
    world.frame(kStep);
    EXPECT_EQ(order, (Names{"player", "pickup"}));
}

// A sweeper (a trigger on a kinematic body) switches off whatever it touches; the ground it
// touches is told first and the sweeper second, as the solid side goes first.
TEST_F(PhysicsTriggers, ContactsOfAColliderSwitchedOffDuringDeliveryAreDropped) {
    struct Case {
        const char* name;
        std::function<void(World&, Collider&)> switchOff;
    };
    const Case cases[] = {
        {"deactivated", [](World&, Collider& c) { c.sceneObject().setActive(false); }},
        {"collider disabled", [](World&, Collider& c) { c.setEnabled(false); }},
        {"destroyed at once", [](World& w, Collider& c) { w.destroyImmediate(c.sceneObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // The ground spans x -2 to 2, the sweepers -1.7 to -0.7 and 0.7 to 1.7, so one step finds
        // both contacts before either is delivered.
        Box ground = makeBox(w, "ground", {}, false, Body::None, {4, 1, 1});
        // The last case destroys the ground, after which the plain pointer `ground.log` may not be
        // read. The Ref tests false then, and the check at the end is skipped.
        Ref<ContactLog> groundLog(ground.log);
        // Both sweepers touch the ground, not each other.
        Box first = makeBox(w, "first", {-1.2f, 0, 0}, true, Body::Kinematic);
        Box second = makeBox(w, "second", {1.2f, 0, 0}, true, Body::Kinematic);
        first.log->onEnter = [&](Collider& other) { c.switchOff(w, other); };
        w.frame(kStep);

        EXPECT_EQ(first.log->entered, Names{"ground"});
        EXPECT_TRUE(second.log->entered.empty()) << "its contact with the ground ended before delivery";
        if (groundLog) {
            // The ground hears of the first sweeper because it is told before that sweeper's
            // handler switches it off. The second contact is dropped for both sides.
            EXPECT_EQ(groundLog->entered, Names{"first"});
        }
    }
}

TEST_F(PhysicsTriggers, AHandlerThatSwitchesItsOwnObjectOffStopsTheRestOfItsComponents) {
    Box sensor = makeBox(world, "sensor", {}, true, Body::Kinematic);
    Box crate = makeBox(world, "crate", {}, false, Body::None);
    auto* later = crate.obj->addComponent<ContactLog>();
    // The crate is the solid side and so is told first, and its `log` was added before `later`.
    // The handler therefore runs while `later` and the sensor still wait for their calls, and both
    // must lose them.
    crate.log->onEnter = [&](Collider&) { crate.obj->setActive(false); };
    world.frame(kStep);

    EXPECT_EQ(crate.log->entered, Names{"sensor"});
    EXPECT_TRUE(later->entered.empty());
    EXPECT_TRUE(sensor.log->entered.empty()) << "the crate's collider left before the sensor was told";
}

TEST_F(PhysicsTriggers, AColliderEnabledDuringDeliveryJoinsAtTheNextStep) {
    Box ground = makeBox(world, "ground", {}, false, Body::None, {4, 1, 1});
    Box sensor = makeBox(world, "sensor", {-1.2f, 0, 0}, true, Body::Kinematic);
    // Zeroed, so that a null `obj` tells the handler that nothing has been spawned yet.
    Box spawned{};
    sensor.log->onEnter = [&](Collider&) {
        // The new box spans x 0.7 to 1.7 and overlaps the ground at once, but it comes into being
        // in the middle of delivery. Its contact has to wait for the next step instead of joining
        // the round under way.
        if (!spawned.obj) spawned = makeBox(world, "spawned", {1.2f, 0, 0}, true, Body::Kinematic);
    };
    world.frame(kStep);
    ASSERT_NE(spawned.obj, nullptr);
    EXPECT_TRUE(spawned.log->entered.empty());
    EXPECT_EQ(ground.log->entered, Names{"sensor"});

    world.frame(kStep);
    EXPECT_EQ(spawned.log->entered, Names{"ground"});
    EXPECT_EQ(ground.log->entered, (Names{"sensor", "spawned"}));
}

TEST_F(PhysicsTriggers, AClonedTriggerKeepsItsConfigurationAndMeetsItsNeighbours) {
    SceneObject* tmpl = world.createTemplate("pickup");
    auto* box = tmpl->addComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 1, 1};
    tmpl->addComponent<ContactLog>();
    Box player = makeBox(world, "player", kFar, false, Body::Kinematic);
    world.frame(kStep);

    // The copy's centre is at x 52. At its copied width of 4 it starts at x 50 and overlaps the
    // player, who ends at 50.5; a box of width 1 would start at 51.5 and miss.
    SceneObject* copy = world.clone(*tmpl, kFar + Vec3{2, 0, 0}, Quat::identity());
    world.frame(kStep);
    EXPECT_EQ(player.log->entered, Names{"pickup"});  // only the copied 4-wide box reaches
    EXPECT_EQ(copy->getComponent<ContactLog>()->entered, Names{"player"});
    // What the copy touches is recorded in the copy's own log; the template takes no part in
    // contacts.
    EXPECT_TRUE(tmpl->getComponent<ContactLog>()->entered.empty());
}
