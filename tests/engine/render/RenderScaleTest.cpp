#include <gtest/gtest.h>

#include "engine/render/RenderScale.h"

using weave::RenderScale;

namespace {

/// `seconds` of frames, each `frameMs` long, at a 60 frames a second target.
void run(RenderScale& scale, float seconds, float frameMs) {
    for (float t = 0; t < seconds; t += frameMs / 1000) scale.frame(frameMs / 1000, 60);
}

}  // namespace

TEST(RenderScale, TheSceneIsCappedAtTwiceTheCssPixelsAndTheUiKeepsTheWholeFramebuffer) {
    struct Case {
        float ratio;
        int fbWidth, fbHeight;
        int width, height, samples;
    };
    const Case cases[] = {
        {1, 540, 960, 540, 960, 4},     // a desktop window: untouched
        {2, 720, 1280, 720, 1280, 0},   // 360 x 640 at 2: small pixels need no samples
        {3, 1170, 2532, 780, 1688, 0},  // 390 x 844 at 3: two thirds a side, no samples
    };
    for (const Case& c : cases) {
        RenderScale scale;
        scale.setPixelRatio(c.ratio);
        int w = 0, h = 0;
        scale.sceneSize(c.fbWidth, c.fbHeight, w, h);
        EXPECT_EQ(w, c.width) << c.ratio;
        EXPECT_EQ(h, c.height) << c.ratio;
        EXPECT_EQ(scale.samples(c.fbWidth, c.fbHeight), c.samples) << c.ratio;

        RenderScale full;
        full.mode = RenderScale::Mode::full;
        full.setPixelRatio(c.ratio);
        run(full, 5, 100);
        full.sceneSize(c.fbWidth, c.fbHeight, w, h);
        EXPECT_EQ(w, c.fbWidth) << "the full mode draws as before, however slow";
        EXPECT_EQ(full.samples(c.fbWidth, c.fbHeight), 4);
    }
}

TEST(RenderScale, LongFramesStepDownToTheFloorAndHeldFramesStepBackUpWithoutFlapping) {
    RenderScale scale;
    scale.setPixelRatio(3);
    run(scale, 1, 16.7f);
    EXPECT_FLOAT_EQ(scale.ratio(), 2) << "frames at the target change nothing";

    run(scale, 0.6f, 50);
    EXPECT_FLOAT_EQ(scale.ratio(), 1.6f) << "one step per half second of long frames";
    run(scale, 5, 50);
    EXPECT_FLOAT_EQ(scale.ratio(), 1) << "never below one pixel per CSS pixel";
    int w = 0, h = 0;
    scale.sceneSize(1170, 2532, w, h);
    EXPECT_EQ(w, 390);
    EXPECT_EQ(scale.samples(1170, 2532), 0) << "samples follow the display, not the steps";

    // At the target again: back up a step after a few seconds, but not soon to a ratio at or
    // above one that ran long (1.024 did, the step before the floor).
    run(scale, 2, 16.7f);
    EXPECT_FLOAT_EQ(scale.ratio(), 1);
    run(scale, 2, 16.7f);
    EXPECT_FLOAT_EQ(scale.ratio(), 1) << "1.25 ran long before";
    run(scale, 20, 16.7f);
    EXPECT_FLOAT_EQ(scale.ratio(), 1.25f);

    // A stall (a hidden page, a scene load) is not the drawing's cost.
    for (int i = 0; i < 10; ++i) scale.frame(2.0f, 60);
    EXPECT_FLOAT_EQ(scale.ratio(), 1.25f);
}
