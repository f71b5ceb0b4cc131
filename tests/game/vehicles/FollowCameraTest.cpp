// The follow camera on the real gameplay scene.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "game/gameflow/CameraController.h"
#include "tests/game/vehicles/VehicleFixture.h"

using weave::Vec3;

namespace {

class FollowCameraTest : public VehicleFixture {
protected:
    weave::Transform& cam() { return weave::Camera::main()->transform(); }
    CameraController& follow() { return *cam().sceneObject().getComponent<CameraController>(); }
    /// How much farther behind the vehicle the camera is than it was at the start.
    float lag() { return std::fabs(cam().position().z - position().z) - follow().originalZDistance; }
};

TEST_F(FollowCameraTest, TrailsMoreTheFasterTheCarGoesAndNeverMovesBack) {
    startGameplay();
    const Vec3 start = cam().position();
    EXPECT_FLOAT_EQ(follow().originalZDistance, std::fabs(start.z - position().z));
    step(30);
    EXPECT_EQ(cam().position(), start) << "still before play";

    game().PlayingGame();
    float lastZ = cam().position().z;
    auto drive = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            step();
            EXPECT_GE(cam().position().z, lastZ);
            lastZ = cam().position().z;
            EXPECT_EQ(cam().position().x, start.x);
            EXPECT_EQ(cam().position().y, start.y);
        }
    };
    drive(150);
    const float slow = lag();
    drive(30);
    EXPECT_NEAR(lag(), slow, 0.05f) << "settled at a steady speed";
    EXPECT_GT(slow, 0);

    scores().SetScore(60);
    drive(120);
    EXPECT_GT(lag(), slow + 0.3f) << "faster, farther behind";
}

TEST_F(FollowCameraTest, ACarFallingBackStillDrawsTheCameraForward) {
    startPlaying();
    step(60);
    vehicle().setPosition(cam().position() + Vec3{0, -11, 5});
    const float z = cam().position().z;
    step();
    EXPECT_GT(cam().position().z, z);
}

TEST_F(FollowCameraTest, ANonPositiveSmoothTimeActsAsTheSmallest) {
    const Vec3 target{0, 0, 10};
    Vec3 vSmallest, vZero, vNegative;
    const Vec3 smallest = CameraController::SmoothDamp({}, target, vSmallest, 0.0001f, 1 / 60.0f);
    EXPECT_EQ(CameraController::SmoothDamp({}, target, vZero, 0, 1 / 60.0f), smallest);
    EXPECT_EQ(CameraController::SmoothDamp({}, target, vNegative, -1, 1 / 60.0f), smallest);
    EXPECT_EQ(vZero, vSmallest);
}

TEST_F(FollowCameraTest, SmoothingNeverOvershootsTheTarget) {
    Vec3 velocity{0, 0, 500};
    const Vec3 next = CameraController::SmoothDamp({}, {0, 0, 1}, velocity, 0.15f, 0.1f);
    EXPECT_EQ(next, Vec3(0, 0, 1));
    EXPECT_EQ(velocity, Vec3::zero());
}

}  // namespace

struct ScreenShape {
    const char* name;
    int width, height;
};

class WallInViewTest : public FollowCameraTest, public ::testing::WithParamInterface<ScreenShape> {
protected:
    /// How far the vehicle's box and the road's edges beside it reach beyond the viewport's
    /// edges (its 0..1 square): 0 or less when all of them are on screen.
    float outOfView() {
        const weave::Camera& camera = *weave::Camera::main();
        const weave::Bounds body = player().meshCollider->bounds();
        const Vec3 lo = body.min(), hi = body.max();
        std::vector<Vec3> points;
        for (int corner = 0; corner < 8; ++corner)
            points.push_back({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z});
        for (float side : {-1.0f, 1.0f}) points.push_back({side * player().roadHalfWidth, 0, lo.z});
        float worst = -1;
        for (Vec3 p : points) {
            const Vec3 v = camera.WorldToViewportPoint(p);
            if (v.z <= 0) return 1;
            worst = std::max({worst, -v.x, v.x - 1, -v.y, v.y - 1});
        }
        return worst;
    }

    /// Moves the car sideways until its box touches the wall's face on this side.
    void pressAgainstWall(float side) {
        const weave::Bounds body = player().meshCollider->bounds();
        const float gap = side * player().roadHalfWidth - (side < 0 ? body.min().x : body.max().x);
        vehicle().setPosition(position() + Vec3{gap, 0, 0});
    }
    /// Plays on a screen of the case's shape for this many frames.
    void playOnScreen(int frames) {
        platform().width = GetParam().width;
        platform().height = GetParam().height;
        startPlaying();
        step(frames);
    }
};

// Straight with its side on the wall's face (where a shallow approach leaves it), at the
// start of a run or of a revive, when the camera is closest: the view widens on tall
// screens, and on wide ones it already reaches across.
TEST_P(WallInViewTest, ACarAgainstEitherWallIsWhollyOnScreen) {
    playOnScreen(5);
    for (float side : {-1.0f, 1.0f}) {
        pressAgainstWall(side);
        EXPECT_LE(outOfView(), 0) << "side " << side;
    }
}

// At speed, driven into either wall, through the contact and the swing back.
TEST_P(WallInViewTest, ACarDrivenIntoEitherWallStaysOnScreen) {
    playOnScreen(70);
    for (float side : {-1.0f, 1.0f}) {
        side < 0 ? backend().holdLeft() : backend().holdRight();
        bool& hit = side < 0 ? player().hitLeftWall : player().hitRightWall;
        for (int frame = 0; frame < 300 && !(hit && !player().touchDisable); ++frame) {
            step();
            EXPECT_LE(outOfView(), 0) << "side " << side << " frame " << frame;
        }
        EXPECT_TRUE(hit) << side;
        backend().pointerUp();
    }
}

INSTANTIATE_TEST_SUITE_P(PhonesAndLandscape, WallInViewTest,
                         ::testing::Values(ScreenShape{"Phone390x844", 390, 844},
                                           ScreenShape{"Phone360x780", 360, 780},
                                           ScreenShape{"Phone540x960", 540, 960},
                                           ScreenShape{"Tall9by21", 450, 1050},
                                           ScreenShape{"Landscape960x540", 960, 540}),
                         [](const auto& info) { return std::string(info.param.name); });
