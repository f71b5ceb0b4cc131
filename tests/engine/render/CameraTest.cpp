/*
 * Checks how a camera turns world points into viewport and screen coordinates, how its projection
 * covers the clip range, and which camera counts as the main one. Expected positions are worked
 * out from the field of view with plain trigonometry, not taken from the camera's own matrices.
 * The fixture builds a fresh world with one camera per test, so a changed screen size, pose or tag
 * doesn't reach the next test. The last test makes its own worlds, because it checks what happens
 * as the current one changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"

using namespace weave;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order: the world makes the object and the object
    // makes the camera, so these three can't be reordered.
    World world;  // headless screen: 1080 x 1920, portrait
    SceneObject* eye = world.createObject("camera");
    Camera* camera = eye->addComponent<Camera>();

    /// Half the visible height at one unit ahead.
    float halfHeight() const { return std::tan(camera->fieldOfView * 0.5f * kDeg2Rad); }
};

struct ViewportCase {
    const char* name;
    Vec3 world;
    Vec3 viewport;
};

}  // namespace

TEST_F(CameraTest, MapsPointsAheadToTheViewportFromTheBottomLeft) {
    float h = halfHeight() * 10;      // half height of the view 10 units ahead
    float w = h * 1080.0f / 1920.0f;  // half width
    // Viewport x and y run from 0 to 1 and z keeps the distance ahead in world units. In the last
    // case the view at 20 units is twice as large as at 10, so w and h reach only half way from
    // the centre to the edge: 0.5 + 0.5 / 2 = 0.75.
    const ViewportCase cases[] = {
        {"centre", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"right edge", {w, 0, 10}, {1, 0.5f, 10}},
        {"left edge", {-w, 0, 10}, {0, 0.5f, 10}},
        {"top edge", {0, h, 10}, {0.5f, 1, 10}},
        {"bottom edge", {0, -h, 10}, {0.5f, 0, 10}},
        {"halfway right and up, farther", {w, h, 20}, {0.75f, 0.75f, 20}},
    };
    for (const auto& c : cases) {
        Vec3 v = camera->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f) << c.name;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f) << c.name;
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f) << c.name;
    }
}

TEST_F(CameraTest, APointBehindHasNegativeDepth) {
    Vec3 v = camera->WorldToViewportPoint({1, 2, -10});
    EXPECT_NEAR(v.z, -10, 1e-4f);
    // At depth 0 a plain perspective divide would give infinity or NaN; the result only has to be
    // finite, its value isn't fixed here.
    EXPECT_TRUE(std::isfinite(camera->WorldToViewportPoint({1, 0, 0}).x)) << "a point in the camera's plane";
}

TEST_F(CameraTest, FollowsItsObjectsPlaceAndTurn) {
    // Above and behind, turned right and pitched down, as a follow camera sits.
    eye->transform().setPosition({5, 10, -20});
    eye->transform().setEulerAngles({20, 90, 0});
    // The points are built from the transform's own axes, so the expected result holds whatever
    // the angles are: straight ahead lands in the centre with depth 30.
    Vec3 ahead = eye->transform().position() + eye->transform().forward() * 30;
    Vec3 right = ahead + eye->transform().right() * 2;
    Vec3 up = ahead + eye->transform().up() * 2;

    Vec3 c = camera->WorldToViewportPoint(ahead);
    EXPECT_NEAR(c.x, 0.5f, 1e-4f);
    EXPECT_NEAR(c.y, 0.5f, 1e-4f);
    EXPECT_NEAR(c.z, 30, 1e-3f);
    EXPECT_GT(camera->WorldToViewportPoint(right).x, 0.5f);
    EXPECT_GT(camera->WorldToViewportPoint(up).y, 0.5f);
}

TEST_F(CameraTest, ScreenPointsArePixelsOfThePlatformScreen) {
    // The centre of the 1080 x 1920 screen is (540, 960). The other direction divides by the same
    // size: 270 / 1080 = 0.25 and 1920 / 1920 = 1.
    Vec3 s = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(s.x, 540, 1e-2f);
    EXPECT_NEAR(s.y, 960, 1e-2f);
    Vec3 v = camera->ScreenToViewportPoint({270, 1920, 0});
    EXPECT_FLOAT_EQ(v.x, 0.25f);
    EXPECT_FLOAT_EQ(v.y, 1.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraTest, ProjectionMapsTheClipPlanesToTheDepthRange) {
    Mat4 proj = camera->projectionMatrix();
    float w = 0;
    // The projected point comes back before the perspective divide, with its divisor in w, so z /
    // w gives the depth: -1 at the near plane and 1 at the far one.
    Vec3 nearPoint = proj.project({0, 0, camera->nearClip}, w);
    EXPECT_NEAR(nearPoint.z / w, -1, 1e-4f);
    Vec3 farPoint = proj.project({0, 0, camera->farClip}, w);
    EXPECT_NEAR(farPoint.z / w, 1, 1e-3f);
}

struct ShapeCase {
    const char* name;
    int width, height;
    /// Whether the screen is too narrow for 40 degrees across at 60 up.
    bool widens;
};

// 60 degrees up give 40 across from an aspect of about 0.63: taller screens widen the view
// to keep 40 across, wider ones keep 60 up and see more across.
TEST_F(CameraTest, AMinimumAngleAcrossWidensTheViewOnNarrowScreensOnly) {
    const ShapeCase shapes[] = {
        {"9:21 portrait", 900, 2100, true},
        {"9:16 portrait", 1080, 1920, true},
        {"square", 1000, 1000, false},
        {"16:9 landscape", 1920, 1080, false},
    };
    // Half extents of the view 10 units ahead, about 3.64 across for 40 degrees and 5.77 up for
    // 60. At 9:16 the aspect is 0.5625, so keeping 3.64 across needs 3.64 / 0.5625 = 6.47 up, a
    // vertical angle of about 66 degrees.
    const float across = std::tan(20 * kDeg2Rad) * 10;
    const float up = std::tan(30 * kDeg2Rad) * 10;
    for (const auto& c : shapes) {
        auto& screen = static_cast<HeadlessPlatform&>(world.platform());
        screen.width = c.width;
        screen.height = c.height;
        // The camera is shared by all the cases, so the 40 set by the previous one has to be
        // cleared before the default is checked.
        camera->minHorizontalFieldOfView = 0;
        EXPECT_FLOAT_EQ(camera->verticalFieldOfView(), 60) << c.name << ": off by default";

        camera->minHorizontalFieldOfView = 40;
        const Vec3 side = camera->WorldToViewportPoint({across, 0, 10});
        const Vec3 top = camera->WorldToViewportPoint({0, up, 10});
        if (c.widens) {
            EXPECT_NEAR(side.x, 1, 1e-4f) << c.name << ": exactly 40 degrees across";
            EXPECT_LT(top.y, 1) << c.name << ": more than 60 degrees up";
            EXPECT_GT(camera->verticalFieldOfView(), 60) << c.name;
        } else {
            EXPECT_LT(side.x, 1) << c.name << ": more than 40 degrees across";
            EXPECT_NEAR(top.y, 1, 1e-4f) << c.name << ": 60 degrees up as set";
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr) << "untagged";
    SceneObject* second = world.createObject("main");
    second->setTag("MainCamera");
    Camera* tagged = second->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);

    eye->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera) << "enabled first";
    eye->setActive(false);
    EXPECT_EQ(Camera::main(), tagged);
    // Turning the object back on puts its camera behind those already enabled, so the order
    // follows the latest enabling, not creation.
    eye->setActive(true);
    EXPECT_EQ(Camera::main(), tagged) << "re-enabled, it comes after";
    world.destroyImmediate(*second);
    EXPECT_EQ(Camera::main(), camera);
}

TEST(CameraMain, OnlyAnswersForTheCurrentWorld) {
    auto first = std::make_unique<World>();
    SceneObject* obj = first->createObject("camera");
    obj->setTag("MainCamera");
    obj->addComponent<Camera>();
    {
        World second;  // now the current world
        EXPECT_EQ(Camera::main(), nullptr);
    }
    // Running a frame makes this world the current one again, which the lookup below depends on.
    first->frame(1 / 60.f);  // current again
    EXPECT_EQ(Camera::main(), obj->getComponent<Camera>());
    // Destroys the world along with its camera, so obj must not be used after this; the lookup has
    // to give null, not a stale pointer.
    first.reset();
    EXPECT_EQ(Camera::main(), nullptr);
}
