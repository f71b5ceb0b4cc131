// A hit you can see, through the real gameplay scene: the amount rising from the car, the red
// edges and the shake of the drawn view, the camera's own transform left alone, and the
// Reduce motion switch that turns shake and flashes off.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/gameflow/GameManager.h"
#include "game/screens/gameplay/UIManager.h"
#include "game/screens/gameplay/hud/RunTally.h"
#include "game/screens/gameplay/pause/ReduceMotion.h"
#include "game/vehicles/PlayerController.h"
#include "tests/game/GameFixture.h"
#include "tests/game/screens/ScreenProbe.h"

namespace {

/// What a hit showed over the frames after it.
struct Seen {
    // Each flag starts false and, once set, stays set for the whole watch, so a true means at
    // least one frame showed it and a false means none did.
    bool number = false, edges = false, shake = false, rises = false, overCar = false;
    std::string text;
    // Set when the camera's x, y or any of its angles differs from before the hit. A change in z
    // alone does not count.
    bool cameraMovedOtherThanZ = false;
};

class HitFeedbackTest : public GameFixture {
protected:
    // A failed ASSERT in here returns from this helper only, and the rest of the test still runs.
    void startRun() {
        startGameplay();
        screenprobe::press(world, "playBtn");
        run(1.0);
        ASSERT_EQ(GameManager::Instance()->GameState(), GameState::Playing);
    }
    // Takes the camera's pose before the damage as the baseline, then samples 60 frames. The
    // checks after the loop also demand that edges, number and shake have all gone by the last
    // frame, so every caller tests the ending too.
    Seen hitAndWatch(float damage) {
        Seen seen;
        weave::Camera& camera = *weave::Camera::main(world);
        const weave::Vec3 at = camera.transform().position();
        const weave::Vec3 angles = camera.transform().eulerAngles();
        PlayerController::Instance()->TakeDamage(damage);
        // A height no label reaches, standing for "number not seen yet".
        float firstY = -1e9f;
        for (int frame = 0; frame < 60; ++frame) {
            step();
            const weave::Vec3 now = camera.transform().position();
            // Compared exactly, with no tolerance: a shake written into the transform instead of
            // viewOffset would show here however small it is.
            if (now.x != at.x || now.y != at.y || !(camera.transform().eulerAngles() == angles))
                seen.cameraMovedOtherThanZ = true;
            if (camera.viewOffset.x != 0 || camera.viewOffset.y != 0) seen.shake = true;
            if (screenprobe::shown(world, "hitEdgeImg")) seen.edges = true;
            // Edges and shake are sampled above this line, so they still count in frames where the
            // number is hidden. What follows needs the label on screen.
            if (!screenprobe::shown(world, "hitAmountTxt")) continue;
            seen.number = true;
            seen.text = screenprobe::text(world, "hitAmountTxt");
            const weave::Rect r = screenprobe::object(world, "hitAmountTxt")
                                      ->getComponent<weave::RectTransform>()
                                      ->screenRect();
            // Projected again in each frame, because car and camera may both have moved since the
            // last one.
            const weave::Vec3 car =
                camera.WorldToScreenPoint(PlayerController::Instance()->transform().position());
            // The car's centre must lie within the label's width and below its lower edge. Screen
            // y grows upwards here: with the car at y 300, a label at y 320 is over it.
            if (car.x >= r.x && car.x <= r.x + r.width && r.y > car.y) seen.overCar = true;
            if (firstY == -1e9f) firstY = r.y;
            // Measured from the first frame that showed the number: first seen at y 400, it has to
            // pass 450 to count as rising.
            if (r.y > firstY + 50) seen.rises = true;
        }
        EXPECT_EQ(camera.viewOffset.x, 0) << "the shake is over within a second";
        EXPECT_EQ(camera.viewOffset.y, 0);
        EXPECT_FALSE(screenprobe::shown(world, "hitEdgeImg"));
        EXPECT_FALSE(screenprobe::shown(world, "hitAmountTxt"));
        return seen;
    }
};

struct MotionCase {
    const char* name;
    /// The stored switch: -1 none.
    int stored;
    // Copied into platform().reducedMotion before the scene starts.
    bool systemAsks;
    // The expected outcome, held against both reduceMotion::isOn and what the hit really shows.
    bool reduced;
};

class ReduceMotionTest : public HitFeedbackTest, public ::testing::WithParamInterface<MotionCase> {};

}  // namespace

TEST_F(HitFeedbackTest, AHitShowsItsAmountRisingFromTheCarFlashesTheEdgesAndShakesOnlyTheView) {
    startRun();
    Seen seen = hitAndWatch(7.2f);
    EXPECT_TRUE(seen.number);
    // The three bytes are the UTF-8 form of the minus sign U+2212, not a hyphen. The literal is
    // split because a hex escape would otherwise swallow the 7 as one more digit. The hit of 7.2
    // is shown without its fraction.
    EXPECT_EQ(seen.text,
              "\xE2\x88\x92"
              "7");
    EXPECT_TRUE(seen.overCar) << "the number stands over the car";
    EXPECT_TRUE(seen.rises);
    EXPECT_TRUE(seen.edges);
    EXPECT_TRUE(seen.shake);
    EXPECT_FALSE(seen.cameraMovedOtherThanZ) << "the follow camera's transform is its own";
}

TEST_F(HitFeedbackTest, AHealAndTheRunsStartShowNothing) {
    startRun();
    PlayerController& player = *PlayerController::Instance();
    player.TakeDamage(10);
    // Lets the first hit's number and edges run out, so that anything seen below can only come
    // from the heal.
    run(1.0);
    player.IncreaseHealth();
    bool anything = false;
    for (int frame = 0; frame < 30; ++frame) {
        step();
        anything = anything || screenprobe::shown(world, "hitAmountTxt") ||
                   screenprobe::shown(world, "hitEdgeImg") || weave::Camera::main(world)->viewOffset.x != 0;
    }
    EXPECT_FALSE(anything);
}

TEST_P(ReduceMotionTest, TurnsShakeAndFlashesOffAndTheNumberStays) {
    const MotionCase& c = GetParam();
    platform().reducedMotion = c.systemAsks;
    // A stored value of -1 leaves the key unset, which is how a case reaches the system's own
    // setting. It happens before startRun so that the scene starts with it.
    if (c.stored >= 0) world.prefs().SetInt(reduceMotion::kPrefKey, c.stored);
    startRun();
    EXPECT_EQ(reduceMotion::isOn(world), c.reduced);
    Seen seen = hitAndWatch(6);
    EXPECT_TRUE(seen.number);
    EXPECT_EQ(seen.shake, !c.reduced);
    EXPECT_EQ(seen.edges, !c.reduced);
    // hitAndWatch does not look at the health bar's flash, so a second hit is watched for it
    // alone.
    bool barFlashed = false;
    PlayerController::Instance()->TakeDamage(6);
    for (int frame = 0; frame < 20; ++frame) {
        step();
        barFlashed = barFlashed || screenprobe::shown(world, "healthFlashImg");
    }
    EXPECT_EQ(barFlashed, !c.reduced);
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores. The last case has the stored 0 win over a system that asks for less
// motion.
INSTANTIATE_TEST_SUITE_P(Switch, ReduceMotionTest,
                         ::testing::Values(MotionCase{"OffByDefault", -1, false, false},
                                           MotionCase{"OnWhenTheSystemAsks", -1, true, true},
                                           MotionCase{"OnWhenStored", 1, false, true},
                                           MotionCase{"TheStoredSwitchOverridesTheSystem", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitFeedbackTest, APauseRightAfterAHitEndsItsNumberFlashAndShake) {
    startRun();
    PlayerController::Instance()->TakeDamage(7);
    run(0.1);
    // Proves the effects are under way when the pause comes. Without this the checks during the
    // pause would pass even if the hit had shown nothing.
    ASSERT_TRUE(screenprobe::shown(world, "hitAmountTxt"));
    ASSERT_TRUE(screenprobe::shown(world, "hitEdgeImg"));
    screenprobe::press(world, "pauseBtn");
    ASSERT_TRUE(screenprobe::shown(world, "pauseUI"));
    weave::Camera& camera = *weave::Camera::main(world);
    // Looks at each frame rather than only the last, so a number that lingered for one frame into
    // the pause fails as well.
    for (int frame = 0; frame < 30; ++frame) {
        step();
        ASSERT_FALSE(screenprobe::shown(world, "hitAmountTxt")) << "frame " << frame << " of the pause";
        ASSERT_FALSE(screenprobe::shown(world, "hitEdgeImg")) << "frame " << frame << " of the pause";
        ASSERT_EQ(camera.viewOffset.x, 0);
        ASSERT_EQ(camera.viewOffset.y, 0);
    }
    screenprobe::press(world, "resumeBtn");
    run(0.5);
    EXPECT_FALSE(screenprobe::shown(world, "hitAmountTxt")) << "the ended hit does not come back";
    Seen next = hitAndWatch(5);
    EXPECT_TRUE(next.number) << "the next hit shows as ever";
    EXPECT_TRUE(next.edges);
}

TEST_F(HitFeedbackTest, AHitEndsTheCloseCallOfAMomentBeforeSoItsNumberStandsAlone) {
    startRun();
    const weave::Vec3 beside = PlayerController::Instance()->transform().position() + weave::Vec3{1.5f, 0, 0};
    // Raises the event by hand, with a streak of 1 and a point 1.5 units beside the car, so the
    // popup needs no traffic to pass.
    RunTally::NearMissed.raise(1, 1, beside);
    run(0.1);
    PlayerController& player = *PlayerController::Instance();
    UIManager::Instance()->UpdateHealthBar(30, player.currentHealth);  // the bar told again, no hit
    run(0.1);
    ASSERT_TRUE(screenprobe::shown(world, "nearMissPopup")) << "only a hit ends it";
    player.TakeDamage(7);
    run(0.1);
    EXPECT_TRUE(screenprobe::shown(world, "hitAmountTxt"));
    EXPECT_FALSE(screenprobe::shown(world, "nearMissPopup"));
}
