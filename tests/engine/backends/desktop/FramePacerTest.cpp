#include <gtest/gtest.h>

#include "engine/backends/desktop/FramePacer.h"

using weave::FramePacer;

TEST(FramePacerTest, SwapIntervalCountsRefreshesPerFrame) {
    struct Case {
        int fps;
        double hz;
        int interval;
    };
    for (Case c : {Case{60, 60, 1}, Case{30, 60, 2}, Case{60, 144, 2}, Case{120, 60, 1}, Case{-1, 60, 1},
                   Case{0, 144, 1}, Case{30, 0, 2} /* unknown display: taken as 60 Hz */}) {
        EXPECT_EQ(FramePacer::swapInterval(c.fps, c.hz), c.interval) << c.fps << " fps at " << c.hz << " Hz";
    }
}

TEST(FramePacerTest, WorkingVsyncIsLeftToPace) {
    FramePacer pacer;
    pacer.reset(60, 60);
    double t = 0;
    for (int i = 0; i < 200; ++i) {
        t += 1.0 / 60;
        EXPECT_LE(pacer.afterSwap(t), t);
    }
    EXPECT_FALSE(pacer.limiting());
}

TEST(FramePacerTest, SwapsThatDoNotWaitAreHeldToTheTarget) {
    FramePacer pacer;
    pacer.reset(60, 60);
    double t = 0;
    int frames = 0;
    // Swaps that return after a millisecond: after the probe the pacer waits out each frame.
    while (!pacer.limiting() && frames < 1000) {
        t += 0.001;
        t = std::max(t, pacer.afterSwap(t));
        ++frames;
    }
    ASSERT_TRUE(pacer.limiting());
    EXPECT_LT(frames, 100) << "vsync is judged within a short run of frames";
    double start = t;
    for (int i = 0; i < 120; ++i) {
        t += 0.001;  // the frame's own work
        double until = pacer.afterSwap(t);
        EXPECT_GT(until, t);
        t = until;
    }
    EXPECT_NEAR(t - start, 2.0, 1.0 / 60);

    // A stall is not made up for by rushing the frames after it.
    t += 1.0;
    EXPECT_LE(pacer.afterSwap(t), t);
    t += 0.001;
    EXPECT_NEAR(pacer.afterSwap(t) - t, 1.0 / 60 - 0.001, 1e-9);
}

TEST(FramePacerTest, TargetBetweenWholeRefreshesIsPacedFromTheStart) {
    FramePacer pacer;
    pacer.reset(45, 60);
    EXPECT_TRUE(pacer.limiting());
    pacer.reset(30, 60);
    EXPECT_FALSE(pacer.limiting()) << "30 fps at 60 Hz is a swap interval of 2";
}
