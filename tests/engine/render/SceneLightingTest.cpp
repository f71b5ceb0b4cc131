/*
 * Checks how sun, sky, ambient and fog values are resolved from a world and its camera. The
 * fixture supplies a tagged camera pitched 20 degrees down, and each test adds lights or settings
 * before calling resolve(). The result is a snapshot, so a test resolves again after each change.
 * Without a directional light or enabled settings the defaults apply.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneLighting.h"

using namespace weave;

namespace {

class SceneLightingTest : public ::testing::Test {
protected:
    SceneLightingTest() {
        SceneObject* obj = world.createObject("MainCamera");
        obj->setTag("MainCamera");
        obj->transform().setEulerAngles({20, 0, 0});  // 20 degrees down, as the game's camera
        camera = obj->addComponent<Camera>();
        camera->backgroundColor = {0.7f, 0.8f, 0.9f, 1};
    }
    SceneLighting resolve() { return SceneLighting::resolve(world, *camera); }

    // Declared as a member so that the objects behind `camera` live as long as the test.
    World world;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(SceneLightingTest, WithoutSettingsTheHorizonIsTheCameraBackgroundAndFogStartsAt80) {
    SceneLighting l = resolve();
    EXPECT_EQ(l.skyHorizon, camera->backgroundColor);
    EXPECT_FLOAT_EQ(l.fogStart, 80);
    EXPECT_GT(l.fogEnd, l.fogStart);
    EXPECT_NEAR(l.toSun.length(), 1, 1e-5f);
    EXPECT_GT(l.toSun.y, 0);  // the default sun is above
    // The top of a 60 degree view pitched 20 degrees down is 10 degrees above the horizon;
    // the gradient never gets narrower than 8.
    EXPECT_NEAR(l.skySpan, std::sin(10 * kDeg2Rad), 1e-4f);
    // Pitched 29 degrees down, the top of the view is 30 - 29 = 1 degree above the horizon, so the
    // minimum of 8 takes over.
    camera->transform().setEulerAngles({29, 0, 0});
    EXPECT_NEAR(resolve().skySpan, std::sin(8 * kDeg2Rad), 1e-4f);
}

TEST_F(SceneLightingTest, TheWorldsDirectionalLightIsTheSun) {
    SceneObject* sunObj = world.createObject("Sun");
    sunObj->transform().setEulerAngles({90, 0, 0});  // shining straight down
    Light* sun = sunObj->addComponent<Light>();
    sun->color = {1, 0.5f, 0.5f, 1};
    sun->intensity = 2;
    // A point light enabled first is not the sun.
    SceneObject* lampObj = world.createObject("Lamp");
    lampObj->addComponent<Light>()->type = Light::Type::point;
    // Switching the sun off and on puts its enabling after the lamp's. Simply taking the first
    // light would now pick the lamp.
    sunObj->setActive(false);
    sunObj->setActive(true);

    SceneLighting l = resolve();
    EXPECT_NEAR(l.toSun.y, 1, 1e-5f);
    float strength = RenderSettings().sunStrength;
    // Colour times intensity times strength: red is 1 * 2 and green 0.5 * 2, each scaled by the
    // default strength.
    EXPECT_NEAR(l.sunColor.r, 2 * strength, 1e-5f);
    EXPECT_NEAR(l.sunColor.g, 1 * strength, 1e-5f);

    // Another world's light is not this world's sun.
    sunObj->setActive(false);
    World other;
    other.createObject("Sun")->addComponent<Light>();
    // The lamp is still enabled here, yet as a point light it must not replace the default sun.
    EXPECT_NEAR(resolve().sunColor.r, strength, 1e-5f);
}

TEST_F(SceneLightingTest, RenderSettingsOverrideTheDefaults) {
    auto* settings = world.createObject("Look")->addComponent<RenderSettings>();
    settings->skyTopColor = {0, 0, 1, 1};
    settings->fogStart = 40;
    settings->fogEnd = 20;  // nonsense: the fog still ends after it starts
    settings->ambientSky = {0.1f, 0.2f, 0.3f, 1};
    SceneLighting l = resolve();
    EXPECT_EQ(l.skyTop, settings->skyTopColor);
    EXPECT_FLOAT_EQ(l.fogStart, 40);
    EXPECT_GT(l.fogEnd, 40);
    EXPECT_EQ(l.ambientSky, settings->ambientSky);
    // Disabled settings count as absent, so the fog start returns to its default.
    settings->setEnabled(false);
    EXPECT_FLOAT_EQ(resolve().fogStart, 80);
}

TEST_F(SceneLightingTest, FogAndSkyCurvesRunSmoothlyFromZeroToOne) {
    SceneLighting l = resolve();
    EXPECT_EQ(l.fogAmount(0), 0);
    EXPECT_EQ(l.fogAmount(l.fogStart), 0);
    EXPECT_EQ(l.fogAmount(l.fogEnd), 1);
    EXPECT_EQ(l.fogAmount(1000), 1);
    EXPECT_NEAR(l.fogAmount((l.fogStart + l.fogEnd) / 2), 0.5f, 1e-5f);
    float previous = 0;
    // Walks the fog range in steps of 5 and requires that fog never thins with distance.
    for (float d = l.fogStart; d <= l.fogEnd; d += 5) {
        EXPECT_GE(l.fogAmount(d), previous);
        previous = l.fogAmount(d);
    }
    // The argument is on the scale of skySpan, a sine of the elevation: negative is below the
    // horizon and 1 is straight up.
    EXPECT_EQ(l.skyBlend(-0.3f), 0);
    EXPECT_EQ(l.skyBlend(0), 0);
    EXPECT_EQ(l.skyBlend(l.skySpan), 1);
    EXPECT_EQ(l.skyBlend(1), 1);
}
