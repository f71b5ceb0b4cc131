#include <gtest/gtest.h>

#include "engine/render/Frustum.h"

using namespace weave;

TEST(Frustum, KeepsWhatTheCameraSeesAndDropsTheRest) {
    // A camera at the origin looking down +z, 60 degrees tall, square, 0.3 to 200 units.
    Mat4 vp = Mat4::perspective(60, 1, 0.3f, 200) * Mat4::view({0, 0, 0}, Quat::identity());
    Frustum f = Frustum::fromViewProjection(vp);
    struct Case {
        Vec3 center;
        float halfSize;
        bool seen;
    };
    const Case cases[] = {
        {{0, 0, 10}, 1, true},      // straight ahead
        {{0, 0, -10}, 1, false},    // behind
        {{0, 0, 250}, 1, false},    // past the far plane
        {{0, 0, 199.5f}, 1, true},  // reaching over it
        {{30, 0, 10}, 1, false},    // far off to the right (the edge is at x = 5.8)
        {{6.5f, 0, 10}, 1, true},   // straddling the right edge
        {{0, -30, 10}, 1, false},   // below
        {{0, 0, -1}, 2, true},      // the camera inside the box
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.intersects({c.center, Vec3::one() * c.halfSize}), c.seen)
            << c.center.x << ", " << c.center.y << ", " << c.center.z;
}

TEST(Frustum, FollowsTheCamerasTurn) {
    // Turned to look down +x, the box ahead on +z is now off to the side.
    Quat yaw = Quat::euler({0, 90, 0});
    Frustum f = Frustum::fromViewProjection(Mat4::perspective(60, 1, 0.3f, 200) * Mat4::view({}, yaw));
    EXPECT_TRUE(f.intersects({{10, 0, 0}, Vec3::one()}));
    EXPECT_FALSE(f.intersects({{0, 0, 10}, Vec3::one()}));
}
