#include <gtest/gtest.h>

#include "engine/render/FrameRest.h"

using weave::FrameRest;

namespace {

/// One frame a display refresh apart (60 Hz), what it would show and whether it was drawn.
struct Frame {
    uint64_t view, content;
    bool invalidate;
    bool drawn;
};

}  // namespace

TEST(FrameRest, DrawsOnlyWhatChangesAndWhatStillMovesAtItsOwnRate) {
    const Frame frames[] = {
        {1, 1, false, true},   // the first frame is always drawn
        {1, 1, false, false},  // nothing changed: the screen keeps its picture
        {1, 1, false, false},
        {1, 2, false, true},   // a change, long after the last draw
        {1, 3, false, false},  // a tween 17 ms later: too soon with the view still
        {1, 3, false, true},   // ... drawn on the next refresh, though nothing changed since
        {1, 3, false, false},
        {2, 3, false, true},  // the view moved: drawn at once, every frame
        {3, 3, false, true},
        {3, 3, true, true},  // a screenshot or an uncovered window needs this frame drawn
        {3, 3, false, false},
    };
    FrameRest rest;
    double now = 10;
    int i = 0;
    for (const Frame& f : frames) {
        if (f.invalidate) rest.invalidate();
        EXPECT_EQ(rest.shouldDraw(f.view, f.content, now), f.drawn) << "frame " << i;
        EXPECT_EQ(rest.drewLast(), f.drawn) << "frame " << i;
        now += 1.0 / 60;
        ++i;
    }
}

TEST(FrameRest, SwitchedOffDrawsEveryFrameAndAClockGoingBackDrawsAtOnce) {
    FrameRest rest;
    rest.enabled = false;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(rest.shouldDraw(1, 1, i / 60.0));

    FrameRest again;
    EXPECT_TRUE(again.shouldDraw(1, 1, 5));
    // A new world's clock starts from zero: a change is not held back by the old one's time.
    EXPECT_TRUE(again.shouldDraw(1, 2, 0.001));
}
