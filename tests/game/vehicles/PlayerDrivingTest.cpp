// Driving the player's vehicle on the real gameplay scene: steering by screen half within
// the angle limit, forward motion only while playing, trails, wall bounces and speed.

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "tests/game/vehicles/VehicleFixture.h"

using weave::Vec3;

namespace {

class PlayerDrivingTest : public VehicleFixture {
protected:
    /// The collider of the first segment's wall with this tag.
    weave::Collider& wall(const char* tag) {
        weave::Collider* found = nullptr;
        world.forEachObject([&](weave::SceneObject& o) {
            if (!found && o.compareTag(tag) && o.activeInHierarchy())
                found = o.getComponent<weave::Collider>();
        });
        return *found;
    }
};

struct SteerCase {
    const char* name;
    float pointerX;
    float sign;
};

class SteeringLimitTest : public PlayerDrivingTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringLimitTest, HoldingAHalfTurnsToExactlyTheLimitAndStaysThere) {
    const SteerCase& c = GetParam();
    startPlaying();
    // On an open road: the walls would swing the car back long before it rests on the limit.
    world.forEachObject([](weave::SceneObject& o) {
        if (o.compareTag("LeftWall") || o.compareTag("RightWall")) o.setActive(false);
    });
    backend().pointerDown(c.pointerX, 0.5f);
    const float turn = player().turningSpeed * dt();
    float previous = 0;
    for (int frame = 0; frame < 90; ++frame) {
        step();
        const float y = yaw() * c.sign;
        // Turning one way; a step that passed the limit is set back onto it next frame.
        EXPECT_GT(y, std::min(previous, 25.0f) - 1e-3f) << "frame " << frame;
        EXPECT_LT(y, 25 + turn) << "never a full step beyond the limit, frame " << frame;
        previous = y;
        const Vec3 forward = vehicle().forward();
        EXPECT_NEAR(player().movingDirection.x, forward.x, 1e-5f);
        EXPECT_NEAR(player().movingDirection.z, forward.z, 1e-5f);
    }
    // 25 degrees at 40 a second take 0.63 s: held longer, the yaw rests on the limit.
    for (int frame = 0; frame < 30; ++frame) {
        step();
        EXPECT_NEAR(yaw(), 25 * c.sign, 1e-4f);
    }
    EXPECT_NEAR(player().movingDirection.x, std::sin(25 * weave::kDeg2Rad) * c.sign, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(BothHalves, SteeringLimitTest,
                         ::testing::Values(SteerCase{"Left", 0.25f, -1}, SteerCase{"Right", 0.75f, 1},
                                           SteerCase{"ExactMiddleIsLeft", 0.5f, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDrivingTest, OneFrameAtTheMiddleTurnsLeftByOneStep) {
    startPlaying();
    backend().pointerDown(0.5f, 0.5f);
    step();
    EXPECT_NEAR(yaw(), -player().turningSpeed * dt(), 1e-4f);
}

TEST_F(PlayerDrivingTest, NothingMovesOrSteersOutsidePlaying) {
    startGameplay();  // the title menu: Prepare
    auto holdAndCheck = [&](const char* state) {
        const Vec3 before = position();
        backend().holdLeft();
        step(30);
        backend().pointerUp();
        step();
        EXPECT_EQ(position(), before) << state;
        EXPECT_FLOAT_EQ(yaw(), 0) << state;
        EXPECT_FALSE(player().leftTrail) << state;
    };
    holdAndCheck("Prepare");
    EXPECT_EQ(player().MovingSpeed, 0);

    game().PlayingGame();
    step(30);
    game().Revive();
    holdAndCheck("Revive");
    game().GameOver();
    holdAndCheck("GameOver");
}

TEST_F(PlayerDrivingTest, ForwardMotionFollowsSpeedAndDirectionEveryPlayingFrame) {
    startPlaying();
    step(60);
    const Vec3 before = position();
    step();
    EXPECT_NEAR(position().z - before.z, player().MovingSpeed * dt(), 1e-3f);
    EXPECT_FLOAT_EQ(position().x, before.x);
}

TEST_F(PlayerDrivingTest, TrailsStartAtTheAnchorsOnPressAndStayBehindOnRelease) {
    startPlaying();
    step(10);
    backend().holdRight();
    step();
    weave::SceneObject* left = player().leftTrail.get();
    weave::SceneObject* right = player().rightTrail.get();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->transform().parent(), &vehicle());
    EXPECT_EQ(right->transform().parent(), &vehicle());
    EXPECT_EQ(left->transform().localPosition(), player().leftTrailTrans->localPosition());

    step(5);
    EXPECT_EQ(player().leftTrail.get(), left) << "held: no new trails";
    backend().pointerUp();
    step();
    EXPECT_FALSE(player().leftTrail);
    EXPECT_FALSE(player().rightTrail);
    EXPECT_EQ(left->transform().parent(), nullptr);
    EXPECT_EQ(right->transform().parent(), nullptr);
    const Vec3 leftBehind = left->transform().position();
    step(3);
    EXPECT_FALSE(left->isDestroyed());
    EXPECT_EQ(left->transform().position(), leftBehind) << "a released trail stays where it was";

    backend().holdLeft();
    step();
    ASSERT_TRUE(player().leftTrail);
    EXPECT_NE(player().leftTrail.get(), left);
}

struct WallCase {
    const char* name;
    const char* tag;
    /// Where the pointer holds to steer towards this wall, and away from it.
    float towardX, awayX;
    /// Sign of a yaw that turns towards this wall.
    float sign;
    bool PlayerController::*hit;
    bool PlayerController::*otherHit;
};

class WallBounceTest : public PlayerDrivingTest, public ::testing::WithParamInterface<WallCase> {
protected:
    /// Degrees turned towards the wall of this case.
    float towardWall() { return yaw() * GetParam().sign; }
    bool hitWall() { return player().*GetParam().hit; }
};

TEST_P(WallBounceTest, AWallSwingsTheCarBackAndIsIgnoredUntilSteeringAway) {
    const WallCase& c = GetParam();
    startPlaying();
    step(30);
    backend().pointerDown(c.towardX, 0.5f);
    for (int frame = 0; frame < 300 && !hitWall(); ++frame) step();
    ASSERT_TRUE(hitWall()) << "the car reaches the wall";
    EXPECT_FALSE(player().*c.otherHit) << "only this wall's flag";
    EXPECT_TRUE(player().touchDisable);
    EXPECT_EQ(player().movingDirection, Vec3::forward()) << "travel turns straight at once";
    EXPECT_FALSE(player().leftTrail) << "the trails are left behind";
    EXPECT_GT(towardWall(), 0) << "the visible rotation swings back later";

    // The swing back turns at the turning speed and ends straight; the held pointer waits.
    float previous = towardWall();
    int frames = 0;
    while (player().touchDisable && frames < 120) {
        step();
        ++frames;
        EXPECT_LE(towardWall(), std::max(previous, 0.0f))
            << "turning back, or set straight after the last step";
        EXPECT_FALSE(player().leftTrail) << "pressing during the bounce makes no trails";
        previous = towardWall();
    }
    EXPECT_FALSE(player().touchDisable);
    EXPECT_LE(frames, 45);
    EXPECT_EQ(yaw(), 0);

    // Still holding towards the wall: trails come back, the car does not turn to it.
    step();
    EXPECT_TRUE(player().leftTrail);
    EXPECT_EQ(yaw(), 0);

    // Another contact with the same wall is ignored until the player steers away.
    player().OnTriggerEnter(wall(c.tag));
    EXPECT_FALSE(player().touchDisable);
    EXPECT_TRUE(player().leftTrail);
    backend().pointerMove(c.awayX, 0.5f);
    step();
    EXPECT_FALSE(hitWall());
    EXPECT_LT(towardWall(), 0);
    player().OnTriggerEnter(wall(c.tag));
    EXPECT_TRUE(hitWall()) << "steering away re-arms the wall";
    EXPECT_EQ(player().movingDirection, Vec3::forward());
    EXPECT_EQ(yaw(), 0) << "already facing away from the wall: the swing back ends at once";
}

INSTANTIATE_TEST_SUITE_P(
    BothWalls, WallBounceTest,
    ::testing::Values(WallCase{"Left", "LeftWall", 0.25f, 0.75f, -1, &PlayerController::hitLeftWall,
                               &PlayerController::hitRightWall},
                      WallCase{"Right", "RightWall", 0.75f, 0.25f, 1, &PlayerController::hitRightWall,
                               &PlayerController::hitLeftWall}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDrivingTest, StartRampReachesTheMinimumSpeedInOneSecondExactly) {
    startGameplay();
    EXPECT_EQ(player().MovingSpeed, 0);
    game().PlayingGame();
    // The ramp's first step runs inside the state change, at this frame's time.
    EXPECT_FLOAT_EQ(player().MovingSpeed, 40 * dt());
    step(29);
    EXPECT_NEAR(player().MovingSpeed, 20, 1e-3f);
    step(30);
    EXPECT_NEAR(player().MovingSpeed, 40, 1e-4f) << "one second of frame times, summed in single precision";
    step();
    EXPECT_EQ(player().MovingSpeed, 40);
    step(120);
    EXPECT_EQ(player().MovingSpeed, 40) << "no change between score steps";
}

TEST_F(PlayerDrivingTest, SpeedStepsOncePerMultipleOfTheSurvivingTime) {
    startPlaying();
    step(61);
    ASSERT_EQ(player().MovingSpeed, 40);
    struct Step {
        int score;
        float speed;
    };
    // 0 and a repeated score never step; 480 reaches 80 and ends the steps.
    const Step steps[] = {{0, 40},   {59, 40},  {60, 45},  {60, 45},  {61, 45},  {120, 50}, {180, 55},
                          {420, 60}, {300, 65}, {360, 70}, {480, 75}, {540, 80}, {600, 80}};
    for (const Step& s : steps) {
        scores().SetScore(s.score);
        step(3);
        EXPECT_EQ(player().MovingSpeed, s.speed) << "score " << s.score;
    }
}

}  // namespace

struct LongFrameCase {
    const char* name;
    float frameSeconds;
    /// -1 towards the left wall, +1 towards the right.
    float side;
};

class LongFrameTest : public PlayerDrivingTest, public ::testing::WithParamInterface<LongFrameCase> {};

// A slow phone or a stall: every frame this long while the car is turned fully towards a
// wall and that half is held. The body never passes the wall's inner face, the bounce
// still comes and swings the car straight, and it stays on the road afterwards.
TEST_P(LongFrameTest, TheCarStaysBetweenTheWallsAndBouncesOffThem) {
    const LongFrameCase& c = GetParam();
    startPlaying();
    step(70);  // up to speed
    const float face = player().roadHalfWidth;
    ASSERT_GT(face, 0);
    // One frame carries the car 3.4 (0.2 s) or 5.6 units (clamped to 1/3 s) sideways:
    // from here, beyond the face.
    vehicle().setPosition({c.side * 3, 0, position().z});
    vehicle().setEulerAngles({0, c.side * 25, 0});
    player().movingDirection = vehicle().forward();
    c.side < 0 ? backend().holdLeft() : backend().holdRight();

    bool& hit = c.side < 0 ? player().hitLeftWall : player().hitRightWall;
    for (int frame = 0; frame < 15; ++frame) {
        world.frame(c.frameSeconds);
        const weave::Bounds body = player().meshCollider->bounds();
        EXPECT_GE(body.min().x, -face - 0.02f) << "frame " << frame;
        EXPECT_LE(body.max().x, face + 0.02f) << "frame " << frame;
    }
    EXPECT_TRUE(hit);
    EXPECT_NEAR(yaw(), 0, 1e-4f);
    EXPECT_FALSE(player().touchDisable);
    EXPECT_EQ(player().movingDirection, Vec3::forward());
    // Stopped where its turned corner met the wall, not thrown back across the road.
    const weave::Bounds body = player().meshCollider->bounds();
    EXPECT_LT(face - (c.side < 0 ? -body.min().x : body.max().x), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(BothWalls, LongFrameTest,
                         ::testing::Values(LongFrameCase{"Left200ms", 0.2f, -1},
                                           LongFrameCase{"Left500ms", 0.5f, -1},
                                           LongFrameCase{"Right200ms", 0.2f, 1},
                                           LongFrameCase{"Right500ms", 0.5f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
