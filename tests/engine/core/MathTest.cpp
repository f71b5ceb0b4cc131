/*
 * Pins down conventions that game code depends on: the range and direction of angles, the bounds
 * of random numbers, world placement when parents change, and the order in which events and
 * pointer input are delivered. The tests share no state, and each builds the objects it needs.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace weave;

TEST(EulerTest, ReadBackLiesInZeroTo360AndRoundTrips) {
    struct Case {
        Vec3 in, out;
    };
    // Angles are brought into 0 to below 360: -25 becomes 335 and 720 + 90 becomes 90. The tiny
    // -0.0001 is the hard case, since rounding in the conversion must neither give 360 nor drop it
    // to 0.
    for (Case c : {Case{{0, -25, 0}, {0, 335, 0}}, Case{{0, 25, 0}, {0, 25, 0}}, Case{{0, 360, 0}, {0, 0, 0}},
                   Case{{0, -0.0001f, 0}, {0, 359.9999f, 0}}, Case{{30, 45, 60}, {30, 45, 60}},
                   Case{{-10, 200, -30}, {350, 200, 330}}, Case{{0, 720 + 90, 0}, {0, 90, 0}}}) {
        Vec3 e = Quat::euler(c.in).eulerAngles();
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        EXPECT_NEAR(e.x, c.out.x, 2e-3f) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.y, c.out.y, 2e-3f) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.z, c.out.z, 2e-3f) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
}

TEST(EulerTest, PositiveYawTurnsForwardTowardsRight) {
    Vec3 f = Quat::euler({0, 90, 0}).rotate(Vec3::forward());
    EXPECT_NEAR(f.x, 1, 1e-6f);
    EXPECT_NEAR(f.z, 0, 1e-6f);
}

TEST(RandomTest, RangesKeepTheirBounds) {
    Random r(42);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound depends on the type: whole numbers stop before it, so this gives 1, 2 or
        // 3, while floats may reach it.
        int v = r.range(1, 4);
        EXPECT_GE(v, 1);
        EXPECT_LT(v, 4);
        sawMin |= v == 1;
        float f = r.range(3.0f, 5.0f);
        EXPECT_GE(f, 3.0f);
        EXPECT_LE(f, 5.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(r.range(5, 5), 5);  // empty range gives min
    EXPECT_EQ(r.range(7, 2), 7);
    Random a(9), b(9);
    // Equal seeds must give the same sequence.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.value(), b.value());
}

TEST(TransformTest, ParentingKeepsOrResetsWorldPlacement) {
    World w;
    SceneObject* parent = w.createObject("p");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    SceneObject* child = w.createObject("c");
    child->transform().setPosition({10, 0, 5});
    child->transform().setParent(&parent->transform(), true);
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.z, 5, 1e-4f);
    parent->transform().translate({0, 0, 3});
    // The parent is turned by 90 degrees, so its own forward points along x. That z goes from 5 to
    // 8 shows that translate() moves along the world's axes; a local move would have left z at 5.
    EXPECT_NEAR(child->transform().position().z, 8, 1e-4f);  // moves with the parent
    child->transform().setParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().z, 8, 1e-4f);
    // The parent's turn of 90 degrees does not stay with the child after it is detached.
    EXPECT_NEAR(child->transform().eulerAngles().y, 0, 1e-3f);
}

TEST(EventTest, HandlersRunInOrderAndMayUnsubscribeWhileRaised) {
    ClassEvent<int> ev;
    std::vector<int> seen;
    int a = 0, b = 0;
    // In the first raise b still runs after being removed and adds 1 * 10 = 10. In the second only
    // this handler is left and adds 2, which makes 1, 10, 2.
    ev.subscribe(&a, [&](int v) {
        seen.push_back(v);
        ev.unsubscribe(&b);  // takes effect from the next raise
    });
    ev.subscribe(&b, [&](int v) { seen.push_back(v * 10); });
    EXPECT_EQ(ev.handlerCount(), 3u);  // the empty handler comes first
    ev.raise(1);
    ev.raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
    ev.unsubscribe(nullptr);  // the installed handler cannot be removed
    EXPECT_EQ(ev.handlerCount(), 2u);
}

TEST(InputTest, ATapShorterThanAFrameStillLastsOneFrame) {
    Input in;
    // Both events are queued before any sample. The first sample takes only the press and the
    // second the release, so a quick tap is not lost between two frames.
    in.queueDown({100, 200});
    in.queueUp();
    in.sample();
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), (Vec2{100, 200}));
    in.sample();
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_TRUE(in.pointerReleasedThisFrame());
    in.sample();
    EXPECT_FALSE(in.pointerReleasedThisFrame());
}
