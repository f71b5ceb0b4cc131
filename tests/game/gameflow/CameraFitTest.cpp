// The gameplay camera placed for the screen's shape, on the real scene: on upright phones the
// road fills the view (little sky, the car low, both walls beside it, the road ahead reaching
// far up), landscape keeps its view, and a change of shape places the camera again without
// touching what the follow camera owns.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/gameflow/CameraController.h"
#include "game/gameflow/CameraFit.h"
#include "game/gameflow/GameManager.h"
#include "game/scenes/TrackMeasures.h"
#include "game/vehicles/PlayerController.h"
#include "tests/game/GameFixture.h"
#include "tests/game/screens/ScreenProbe.h"

using weave::Vec3;

namespace {

struct Shape {
    const char* name;
    int width, height;
};

class CameraFitTest : public GameFixture {
protected:
    weave::Camera& camera() { return *weave::Camera::main(world); }
    Vec3 car() { return PlayerController::Instance()->transform().position(); }
    /// Viewport height of a world point.
    float heightOf(Vec3 p) { return camera().WorldToViewportPoint(p).y; }
    void playFor(double seconds) {
        screenprobe::press(world, "playBtn");
        run(seconds);
    }
};

class UprightShapes : public CameraFitTest, public ::testing::WithParamInterface<Shape> {};

}  // namespace

// At speed the follow camera trails the car by a few units more than at rest, which lifts the
// car up the screen: the measures hold at the speed of the first seconds of a run.
TEST_P(UprightShapes, TheRoadFillsTheViewWithTheCarLow) {
    platform().width = GetParam().width;
    platform().height = GetParam().height;
    startGameplay();
    playFor(3.0);
    const Vec3 c = car();
    // Where the fog has hidden the road wholly, the sky begins.
    const Vec3 eye = camera().transform().position();
    const float fogEnd =
        screenprobe::object(world, "RenderSettings")->getComponent<weave::RenderSettings>()->fogEnd;
    const float roadTop = heightOf({0, 0, eye.z + std::sqrt(fogEnd * fogEnd - eye.y * eye.y)});
    EXPECT_GE(roadTop, 0.85f) << "sky above the far road";
    const float carBottom = heightOf(c + Vec3{0, 0, -2.3f});
    EXPECT_LE(carBottom, 0.30f);
    EXPECT_GE(carBottom, 0.05f) << "and wholly on screen";
    const float carTop = heightOf(c + Vec3{0, 1.3f, 2.3f});
    EXPECT_GE(roadTop - carTop, 0.45f) << "the road ahead of the car";
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 wall{side * (track::kRoadWidth / 2 + track::kWallThickness / 2), track::kWallHeight,
                        c.z - 2.5f};
        const float x = camera().WorldToViewportPoint(wall).x;
        EXPECT_GT(x, 0) << "the wall beside the car, side " << side;
        EXPECT_LT(x, 1) << "the wall beside the car, side " << side;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, UprightShapes,
                         ::testing::Values(Shape{"390x844", 390, 844}, Shape{"360x780", 360, 780},
                                           Shape{"540x960", 540, 960}, Shape{"1170x2532", 1170, 2532}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFitTest, LandscapeKeepsTheViewItWasDesignedOn) {
    platform().width = 1920;
    platform().height = 1080;
    startGameplay();
    const weave::Transform& t = camera().transform();
    EXPECT_FLOAT_EQ(t.position().y, 11);
    EXPECT_FLOAT_EQ(t.position().z, -18);
    EXPECT_NEAR(t.eulerAngles().x, 20, 1e-4);
    EXPECT_FLOAT_EQ(camera().verticalFieldOfView(), 60);
}

TEST_F(CameraFitTest, ANewShapePlacesTheCameraAgainAndTheFollowRulesStay) {
    platform().width = 1920;
    platform().height = 1080;
    startGameplay();
    playFor(2.0);
    weave::Transform& t = camera().transform();
    const float measured = t.sceneObject().getComponent<CameraController>()->originalZDistance;
    const float zBefore = t.position().z;

    platform().width = 390;
    platform().height = 844;
    step();
    const CameraFit::Placement upright = CameraFit::placementFor(390.0f / 844.0f);
    EXPECT_FLOAT_EQ(t.position().y, upright.height);
    EXPECT_NEAR(t.eulerAngles().x, upright.pitch, 1e-3);
    EXPECT_EQ(t.position().x, 0);
    EXPECT_NEAR(t.eulerAngles().y, 0, 1e-4) << "no turn to follow the steering";
    EXPECT_GE(t.position().z, zBefore) << "still following along z";
    EXPECT_EQ(t.sceneObject().getComponent<CameraController>()->originalZDistance, measured);
    run(1.0);
    EXPECT_FLOAT_EQ(t.position().y, upright.height) << "the follow camera moves z alone";
}

TEST(CameraFitPlacement, BlendsBetweenItsRowsAndHoldsBeyondTheEnds) {
    const auto& rows = CameraFit::kPlacements;
    const CameraFit::Placement tall = rows[0], wide = rows[std::size(rows) - 1];
    EXPECT_EQ(CameraFit::placementFor(0.3f).height, tall.height);
    EXPECT_EQ(CameraFit::placementFor(2.4f).pitch, wide.pitch);
    const CameraFit::Placement mid = CameraFit::placementFor((tall.aspect + rows[1].aspect) / 2);
    EXPECT_FLOAT_EQ(mid.height, (tall.height + rows[1].height) / 2);
    EXPECT_FLOAT_EQ(mid.pitch, (tall.pitch + rows[1].pitch) / 2);
}
