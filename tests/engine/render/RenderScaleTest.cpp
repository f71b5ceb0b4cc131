#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "engine/render/RenderScale.h"

using weave::RenderScale;

namespace {

/// `seconds` of frames, each `frameMs` long, at a 60 frames a second target.
void run(RenderScale& scale, float seconds, float frameMs) {
    for (float t = 0; t < seconds; t += frameMs / 1000) scale.frame(frameMs / 1000, 60);
}

}  // namespace

TEST(RenderScale, StartsAtTwoCssPixelsWithSamplesOnlyWhereTheBufferIsSmallAndFullModeDrawsAsBefore) {
    struct Case {
        float ratio;
        int fbWidth, fbHeight;
        int width, height, samples;
    };
    const Case cases[] = {
        {1, 540, 960, 540, 960, 4},      // a desktop window: untouched, multisampled
        {2, 720, 1280, 720, 1280, 4},    // 360 x 640 at 2: the device's own, a small buffer
        {3, 1170, 2532, 780, 1688, 0},   // 390 x 844 at 3: two thirds a side, the edge filter
        {1, 1920, 1080, 1920, 1080, 0},  // a big window: the edge filter instead of samples
    };
    for (const Case& c : cases) {
        RenderScale scale;
        scale.setPixelRatio(c.ratio);
        run(scale, 0.5f, 16.7f);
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

TEST(RenderScale, SlowFramesDropTheSamplesThenTheResolutionBelowACssPixelOneStepASecond) {
    RenderScale scale;
    scale.setPixelRatio(2);
    run(scale, 0.9f, 45);
    EXPECT_EQ(scale.samples(720, 1280), 4) << "nothing changes within the first second";
    run(scale, 0.2f, 45);
    EXPECT_EQ(scale.samples(720, 1280), 4) << "one slow second alone may be the machine's";
    run(scale, 1, 45);
    EXPECT_EQ(scale.samples(720, 1280), 0) << "the samples go first";
    EXPECT_FLOAT_EQ(scale.ratio(), 2);
    run(scale, 1, 45);
    EXPECT_FLOAT_EQ(scale.ratio(), 1.8f) << "then a tenth a side";
    run(scale, 1, 100);
    EXPECT_LT(scale.ratio(), 1.8f * 0.7f) << "frames three times too long go most of the way at once";
    EXPECT_GE(scale.ratio(), 1.8f * 0.6f) << "but never below 0.6 of the ratio at once";
    run(scale, 10, 50);
    EXPECT_FLOAT_EQ(scale.ratio(), 0.7f) << "down to the floor, below one pixel per CSS pixel";

    // 30 to 40 frames a second is neither slow nor room for more: nothing changes.
    run(scale, 10, 30);
    EXPECT_FLOAT_EQ(scale.ratio(), 0.7f);

    // A stall (a hidden page, a scene load) is not the drawing's cost.
    for (int i = 0; i < 10; ++i) scale.frame(2.0f, 60);
    EXPECT_FLOAT_EQ(scale.ratio(), 0.7f);
}

TEST(RenderScale, HeldFramesStepUpToTheDeviceRatioAndAStepThatLosesTheTargetIsTakenBackWithoutFlapping) {
    RenderScale scale;
    scale.setPixelRatio(3);
    run(scale, 2.1f, 45);  // samples off
    ASSERT_EQ(scale.samples(1170, 2532), 0);

    run(scale, 1.5f, 16.7f);
    EXPECT_FLOAT_EQ(scale.ratio(), 2);
    run(scale, 0.6f, 16.7f);
    EXPECT_FLOAT_EQ(scale.ratio(), 2 / 0.9f) << "a step up after two seconds at the target";
    run(scale, 1.05f, 25);
    EXPECT_FLOAT_EQ(scale.ratio(), 2) << "that step lost the target: taken back at once";
    run(scale, 10, 16.7f);
    EXPECT_FLOAT_EQ(scale.ratio(), 2) << "and not tried again soon";
    run(scale, 12, 16.7f);
    EXPECT_GT(scale.ratio(), 2.1f) << "but tried again after a while";

    // 40 frames a second and more is room for a step, and a step that costs the floor goes back.
    RenderScale roomy;
    roomy.setPixelRatio(3);
    run(roomy, 2.1f, 45);
    run(roomy, 2.2f, 20);
    EXPECT_FLOAT_EQ(roomy.ratio(), 2 / 0.9f);
    run(roomy, 1.05f, 60);
    EXPECT_FLOAT_EQ(roomy.ratio(), 2);

    // A fast device climbs to its own ratio, then takes the samples back where they are cheap.
    RenderScale fast;
    fast.setPixelRatio(2);
    run(fast, 2.1f, 45);
    run(fast, 40, 10);
    EXPECT_FLOAT_EQ(fast.ratio(), 2);
    int w = 0, h = 0;
    fast.sceneSize(720, 1280, w, h);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(fast.samples(720, 1280), 4);
}

TEST(RenderScale, FramesThatHoldTheFloorKeepTheScaleThroughOddLongFramesAndALoneSlowSecond) {
    // Seconds of frames whose times add up to exactly one, so each is judged on its own.
    auto second = [](RenderScale& scale, std::initializer_list<std::pair<int, float>> runs) {
        for (auto [count, dt] : runs)
            for (int i = 0; i < count; ++i) scale.frame(dt, 60);
    };
    const std::initializer_list<std::pair<int, float>> steady = {{32, 1 / 32.0f}};
    // 22 frames a second once the longest tenth is left out: 40 ms frames.
    const std::initializer_list<std::pair<int, float>> slow = {{16, 1 / 32.0f}, {8, 1 / 16.0f}};
    RenderScale scale;
    scale.setPixelRatio(3);
    second(scale, slow);
    second(scale, slow);
    ASSERT_EQ(scale.samples(1170, 2532), 0);
    ASSERT_FLOAT_EQ(scale.ratio(), 2);
    // 32 frames a second but for one of a quarter second (a collection, another task): by
    // the plain mean 25 a second, and the scale would fall a step each second.
    for (int i = 0; i < 10; ++i) second(scale, {{24, 1 / 32.0f}, {1, 0.25f}});
    EXPECT_FLOAT_EQ(scale.ratio(), 2);
    // A slow second between steady ones changes nothing; two in a row step down.
    second(scale, slow);
    for (int i = 0; i < 3; ++i) second(scale, steady);
    EXPECT_FLOAT_EQ(scale.ratio(), 2);
    second(scale, slow);
    second(scale, slow);
    EXPECT_FLOAT_EQ(scale.ratio(), 1.8f);
    // Far too slow (a start above what the device can draw) steps at once, most of the way.
    for (int i = 0; i < 3; ++i) second(scale, steady);
    second(scale, {{4, 0.25f}});
    EXPECT_LT(scale.ratio(), 1.8f * 0.7f);
}
