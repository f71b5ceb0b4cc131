// Routines: first step inside the start call, the four waits, stopping and pooling.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

using namespace weave;

namespace {

// Logs the frame count at each step, so a test can read from one vector both how often a body ran
// and when.
struct Runner : ComponentOf<Runner> {
    std::vector<uint64_t> steps;  // frame of each step

    void mark() { steps.push_back(world().time().frameCount); }
    Routine waitGame(double s) {
        mark();
        co_await WaitSeconds{s};
        mark();
    }
    // Each mark is followed by a wait, so the routine outlives its last mark by one frame:
    // everyFrame(2) marks in the start call and in the next frame, and ends in the one after.
    Routine everyFrame(int n) {
        for (int i = 0; i < n; ++i) {
            mark();
            co_await WaitFrame{};
        }
    }
    Routine waitReal(double s) {
        mark();
        co_await WaitRealSeconds{s};
        mark();
    }
    Routine waitPhysics() {
        mark();
        co_await WaitPhysicsStep{};
        mark();
    }
    Routine selfDeactivating() {
        mark();
        co_await WaitFrame{};
        // Switching the object off does not cut the running body short: the mark below still
        // counts, and the co_await after it is where the routine ends.
        sceneObject().setActive(false);
        mark();
        co_await WaitFrame{};
        mark();  // never reached
    }
};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    // Initialised from `world`, so it has to be declared after it.
    Runner* r = world.createObject("runner")->addComponent<Runner>();
    void frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    r->startRoutine(r->waitGame(1));
    ASSERT_EQ(r->steps.size(), 1u);
    EXPECT_EQ(r->steps[0], 0u);
}

TEST_F(RoutineTest, GameTimeWaitResumesOnTheFirstFrameWithThatMuchTimePassed) {
    struct Case {
        double wait;
        float dt;
        uint64_t frame;
    };
    // With frames of 1/60 s, a wait of 0.03 s is not over after one (0.017) but after two (0.033).
    // A wait of 0 still lasts until frame 1 and does not go on inside the start call.
    for (Case c :
         {Case{0.03, 1 / 60.f, 2}, Case{1.0, 1 / 60.f, 60}, Case{0, 1 / 60.f, 1}, Case{0.5, 0.1f, 5}}) {
        World w;
        auto* run = w.createObject("r")->addComponent<Runner>();
        run->startRoutine(run->waitGame(c.wait));
        // The bound of 100 frames ends the loop if the wait never resumes; the assertion below
        // then reports the case.
        for (int i = 0; i < 100 && run->steps.size() < 2; ++i) w.frame(c.dt);
        ASSERT_EQ(run->steps.size(), 2u) << c.wait;
        EXPECT_EQ(run->steps[1], c.frame) << "wait " << c.wait << " at dt " << c.dt;
    }
}

TEST_F(RoutineTest, FrameWaitResumesOncePerFrame) {
    // Frames run before the start make the expected numbers 3, 4 and 5: the first step carries the
    // world's count at the start call, not a count of its own.
    frames(3);
    r->startRoutine(r->everyFrame(3));
    frames(3);
    EXPECT_EQ(r->steps, (std::vector<uint64_t>{3, 4, 5}));
}

TEST_F(RoutineTest, RealTimeWaitIgnoresPausedGameTime) {
    world.time().timeScale = 0;
    r->startRoutine(r->waitReal(0.1));
    // Five frames make 0.083 s, short of 0.1; the sixth reaches it.
    frames(5, 1 / 60.f);
    EXPECT_EQ(r->steps.size(), 1u);
    frames(1, 1 / 60.f);
    EXPECT_EQ(r->steps.size(), 2u);
    EXPECT_DOUBLE_EQ(world.time().time, 0.0);
}

TEST_F(RoutineTest, APausedWorldHoldsEveryWaitButRealTime) {
    Runner* game = r;
    r->startRoutine(game->waitGame(0.05));
    Runner* frame = world.createObject("runner")->addComponent<Runner>();
    frame->startRoutine(frame->everyFrame(3));
    Runner* real = world.createObject("runner")->addComponent<Runner>();
    real->startRoutine(real->waitReal(0.05));
    Runner* physics = world.createObject("runner")->addComponent<Runner>();
    physics->startRoutine(physics->waitPhysics());

    world.time().paused = true;
    // Ten frames are 0.17 s of real time, well over the 0.05 s that both timed waits ask for, so
    // only the clock they follow tells them apart.
    frames(10, 1 / 60.f);
    EXPECT_EQ(game->steps.size(), 1u);
    EXPECT_EQ(frame->steps.size(), 1u);
    EXPECT_EQ(physics->steps.size(), 1u);
    EXPECT_EQ(real->steps.size(), 2u);
    EXPECT_DOUBLE_EQ(world.time().time, 0.0);
    EXPECT_EQ(world.time().deltaTime, 0.0f);

    world.time().paused = false;
    frames(1, 1 / 60.f);
    EXPECT_EQ(frame->steps.size(), 2u) << "frame waits go on from where they stood";
    EXPECT_EQ(game->steps.size(), 1u) << "0.05 s of game time have not passed yet";
    // Together with the frame above this makes four unpaused frames, 0.067 s of game time.
    frames(3, 1 / 60.f);
    EXPECT_EQ(game->steps.size(), 2u);
    EXPECT_EQ(physics->steps.size(), 2u);
}

TEST_F(RoutineTest, PhysicsWaitResumesAfterTheNextStep) {
    r->startRoutine(r->waitPhysics());
    world.frame(0.01f);  // no step due yet
    EXPECT_EQ(r->steps.size(), 1u);
    // The two frames add up to 0.02 s, which makes a step due.
    world.frame(0.01f);
    EXPECT_EQ(r->steps.size(), 2u);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGood) {
    r->startRoutine(r->everyFrame(100));
    frames(2);
    r->sceneObject().setActive(false);
    frames(2);
    r->sceneObject().setActive(true);
    frames(2);
    // One step in the start call and two from the frames before the switch; turning the object on
    // again adds none.
    EXPECT_EQ(r->steps.size(), 3u);
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
    r->startRoutine(r->selfDeactivating());
    frames(3);
    EXPECT_EQ(r->steps.size(), 2u);
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, HandleStopsOneRoutineOnly) {
    RoutineHandle a = r->startRoutine(r->everyFrame(10));
    r->startRoutine(r->everyFrame(10));
    r->stopRoutine(a);
    frames(2);
    EXPECT_EQ(r->steps.size(), 4u);  // two first steps, then two from the survivor
    r->stopRoutine(a);               // stopping again is harmless
}

TEST_F(RoutineTest, InactiveObjectStartsNoRoutine) {
    world.log().setEcho(false);
    r->sceneObject().setActive(false);
    // The argument is evaluated before startRoutine is entered, so the empty step list also shows
    // that calling a coroutine does not yet run its body.
    RoutineHandle h = r->startRoutine(r->waitGame(1));
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(r->steps.empty());
}

TEST_F(RoutineTest, FramesAreReusedOnceThePoolHasGrown) {
    for (int i = 0; i < 50; ++i) r->startRoutine(r->everyFrame(2));
    // The routines end in the second of these frames, so none may hold a frame after the third.
    frames(3);
    size_t before = routineFramesInUse();
    EXPECT_EQ(before, 0u);
    for (int i = 0; i < 50; ++i) r->startRoutine(r->everyFrame(2));
    EXPECT_EQ(routineFramesInUse(), 50u);
    frames(3);
    EXPECT_EQ(routineFramesInUse(), 0u);
}
