#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/TrailRenderer.h"

using namespace weave;

namespace {

class TrailRendererTest : public ::testing::Test {
protected:
    World world;
    SceneObject* car = world.createObject("car");
    SceneObject* anchor = world.createObject("trail", &car->transform());
    TrailRenderer* trail = anchor->addComponent<TrailRenderer>();

    /// Drives the car `frames` frames of 0.125 s, `speed` units a frame along z.
    void drive(int frames, float speed = 1) {
        for (int i = 0; i < frames; ++i) {
            car->transform().translate({0, 0, speed});
            world.frame(0.125f);
        }
    }
};

}  // namespace

TEST_F(TrailRendererTest, RecordsAPointEachTimeItMovedFarEnough) {
    trail->time = 100;
    trail->minVertexDistance = 0.3f;
    drive(7, 0.125f);  // 0.125 units a frame: every third frame is past the threshold
    ASSERT_EQ(trail->pointCount(), 3u);
    for (size_t i = 1; i < trail->pointCount(); ++i)
        EXPECT_FLOAT_EQ(trail->point(i).position.z - trail->point(i - 1).position.z, 0.375f);
    EXPECT_FLOAT_EQ(trail->point(2).position.z, car->transform().position().z);
}

TEST_F(TrailRendererTest, PointsAgeOutAfterTheirTime) {
    trail->time = 0.5f;
    trail->startWidth = 0.2f;
    trail->endWidth = 0;
    drive(20);
    // Points younger than half a second: recorded now and in the three frames before.
    ASSERT_EQ(trail->pointCount(), 4u);
    EXPECT_FLOAT_EQ(trail->normalizedAge(3), 0.0f);
    EXPECT_FLOAT_EQ(trail->normalizedAge(0), 0.75f);
    EXPECT_FLOAT_EQ(trail->widthAt(trail->normalizedAge(0)), 0.05f);

    drive(3, 0);  // stopped: no new points, the old ones go
    EXPECT_EQ(trail->pointCount(), 1u);
    drive(1, 0);
    EXPECT_EQ(trail->pointCount(), 0u) << "a trail at rest runs out of points";
}

TEST_F(TrailRendererTest, NeverGrowsBeyondItsCapacity) {
    trail->time = 100;
    trail->maxPoints = 8;
    drive(50);
    ASSERT_EQ(trail->pointCount(), 8u);
    EXPECT_FLOAT_EQ(trail->point(0).position.z, 43.0f) << "the oldest points made room";
    EXPECT_FLOAT_EQ(trail->point(7).position.z, 50.0f);

    trail->maxPoints = 4;
    drive(1);
    ASSERT_EQ(trail->pointCount(), 4u);
    EXPECT_FLOAT_EQ(trail->point(0).position.z, 48.0f);
    EXPECT_FLOAT_EQ(trail->point(3).position.z, 51.0f);
}

TEST_F(TrailRendererTest, ADetachedTrailStaysInTheWorldUntilItsPointsAreGone) {
    for (bool autodestruct : {false, true}) {
        SceneObject* obj = world.createObject("trail", &car->transform());
        auto* t = obj->addComponent<TrailRenderer>();
        t->time = 0.5f;
        t->autodestruct = autodestruct;
        Ref<SceneObject> ref(obj);
        drive(4);
        ASSERT_GT(t->pointCount(), 0u);

        obj->transform().setParent(nullptr);  // the car lets go; the trail stays where it was
        drive(8);
        EXPECT_EQ(static_cast<bool>(ref), !autodestruct) << "autodestruct " << autodestruct;
        // A trail that destroyed itself is gone with its points; only a living one is asked.
        if (ref) {
            EXPECT_EQ(t->pointCount(), 0u) << "no new points once it no longer moves";
        }
    }
}

TEST_F(TrailRendererTest, NotEmittingOrClearedItHoldsNoNewPoints) {
    trail->time = 100;
    drive(5);
    trail->emitting = false;
    drive(5);
    EXPECT_EQ(trail->pointCount(), 5u);
    trail->Clear();
    EXPECT_EQ(trail->pointCount(), 0u);

    trail->emitting = true;
    anchor->setActive(false);
    drive(3);
    anchor->setActive(true);
    EXPECT_EQ(trail->pointCount(), 0u) << "re-enabled, it starts over instead of streaking";
}
