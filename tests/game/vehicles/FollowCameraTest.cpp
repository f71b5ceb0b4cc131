// The follow camera on the real gameplay scene.

#include <cmath>

#include "engine/render/Camera.h"
#include "game/gameflow/CameraController.h"
#include "tests/game/vehicles/VehicleFixture.h"

using weave::Vec3;

namespace {

class FollowCameraTest : public VehicleFixture {
protected:
    weave::Transform& cam() { return weave::Camera::main(world)->transform(); }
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
