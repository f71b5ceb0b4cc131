/*
 * Checks how steering keys and the mouse are merged into the one pointer that the game reads. Each
 * test feeds events to the mixer, which passes them on to an Input, and then calls frame() to
 * sample that Input once and look at the result. Events show up only after such a sample, so the
 * number of frame() calls between steps is part of what is tested. The mapping from window to
 * framebuffer coordinates is static and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include "engine/backends/desktop/PointerMixer.h"
#include "engine/core/Input.h"

using weave::Input;
using weave::PointerMixer;
using weave::Vec2;
using Side = PointerMixer::Side;

namespace {

constexpr int kLeftArrow = 263, kRightArrow = 262, kA = 65, kD = 68;

/// What the game sees in one frame.
struct Seen {
    bool held;
    float x;
};

class PointerMixerTest : public ::testing::Test {
protected:
    void SetUp() override { mixer.setScreenSize(540, 960); }
    /// The next frame's pointer, as the world samples it.
    Seen frame() {
        // Sampling must come before the reads, since it moves queued presses and releases into the
        // state that the getters return. Every call therefore uses up one frame, even where the
        // result is ignored.
        input.sample();
        return {input.pointerHeld(), input.pointerPosition().x};
    }

    // Declared before the mixer, which is constructed from it; members are built in the order of
    // declaration.
    Input input;
    PointerMixer mixer{input};
};

}  // namespace

TEST(PointerMixerMapping, CursorBecomesFramebufferPixelsFromTheBottomLeft) {
    struct Case {
        double cx, cy;
        int ww, wh, fw, fh;
        Vec2 expected;
    };
    // The y axis flips and both axes scale. For a cursor at 135,240 in a 540x960 window with a
    // 1080x1920 framebuffer, x is 135 * 2 = 270 and y is (960 - 240) * 2 = 1440. A window of size
    // 0x0 has no scale to divide by and must give 0,0.
    for (Case c : {Case{0, 0, 540, 960, 540, 960, {0, 960}}, Case{540, 960, 540, 960, 540, 960, {540, 0}},
                   Case{135, 240, 540, 960, 540, 960, {135, 720}},
                   // a display scaled by 2: the framebuffer has twice the window's units
                   Case{135, 240, 540, 960, 1080, 1920, {270, 1440}}, Case{10, 10, 0, 0, 540, 960, {0, 0}}}) {
        Vec2 p = PointerMixer::toFramebuffer(c.cx, c.cy, c.ww, c.wh, c.fw, c.fh);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.cx << "," << c.cy;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.cx << "," << c.cy;
    }
}

TEST_F(PointerMixerTest, SteeringKeysHoldTheirHalfOfTheScreen) {
    mixer.keyDown(Side::Left, kLeftArrow);
    Seen s = frame();
    EXPECT_TRUE(s.held);
    // A key holds the middle of its half of the screen: a quarter of the width, 540 / 4 = 135, for
    // left and three quarters, 405, for right. The height is the middle, 960 / 2 = 480.
    EXPECT_FLOAT_EQ(s.x, 135);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 480);
    mixer.keyUp(Side::Left, kLeftArrow);
    EXPECT_FALSE(frame().held);

    mixer.keyDown(Side::Right, kD);
    s = frame();
    EXPECT_TRUE(s.held);
    EXPECT_FLOAT_EQ(s.x, 405);
}

TEST_F(PointerMixerTest, LastPressedSideWinsAndLettingGoHandsBack) {
    mixer.keyDown(Side::Left, kA);
    EXPECT_FLOAT_EQ(frame().x, 135);
    mixer.keyDown(Side::Right, kRightArrow);
    Seen s = frame();
    EXPECT_TRUE(s.held);
    EXPECT_FLOAT_EQ(s.x, 405);
    EXPECT_FALSE(input.pointerPressedThisFrame()) << "switching sides keeps the same hold";
    // The left key was never let go, so the hold falls back to it without a release in between.
    mixer.keyUp(Side::Right, kRightArrow);
    s = frame();
    EXPECT_TRUE(s.held);
    EXPECT_FLOAT_EQ(s.x, 135);
    // Two keys of one side: letting one go keeps holding.
    mixer.keyDown(Side::Left, kLeftArrow);
    mixer.keyUp(Side::Left, kA);
    EXPECT_TRUE(frame().held);
    mixer.keyUp(Side::Left, kLeftArrow);
    EXPECT_FALSE(frame().held);
}

TEST_F(PointerMixerTest, MouseTakesOverFromKeysAndKeysHoldAgainAfterIt) {
    mixer.keyDown(Side::Left, kLeftArrow);
    frame();
    mixer.mouseDown({500, 100});
    // Taking over needs two frames: the first shows the key's release and the second the mouse
    // press. Without the gap the game would see the pointer jump to 500 within one hold instead of
    // a new press.
    EXPECT_FALSE(frame().held) << "the key's hold ends before the press";
    Seen s = frame();
    EXPECT_TRUE(input.pointerPressedThisFrame());
    EXPECT_FLOAT_EQ(s.x, 500);

    // Keys do nothing while the mouse is down; the mouse moves the pointer.
    mixer.keyDown(Side::Right, kRightArrow);
    mixer.mouseMove({300, 100});
    EXPECT_FLOAT_EQ(frame().x, 300);

    mixer.mouseUp();
    // The way back has the same gap: one released frame, then the keys hold again. Left and right
    // are both still down, and right was pressed last, so x is 405 and not 135.
    EXPECT_FALSE(frame().held);
    s = frame();
    EXPECT_TRUE(s.held) << "the keys still held take the pointer back";
    EXPECT_FLOAT_EQ(s.x, 405);
}

TEST_F(PointerMixerTest, MouseMovesWithoutAPressAreNotTouchesAndFocusLossLetsGo) {
    mixer.mouseMove({10, 10});
    EXPECT_FALSE(frame().held);
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 0);

    mixer.keyDown(Side::Right, kD);
    frame();
    mixer.setScreenSize(1080, 1920);  // the window grew: the hold follows its half
    // Three quarters of the new width: 1080 * 3 / 4 = 810. The key was not pressed again.
    EXPECT_FLOAT_EQ(frame().x, 810);
    mixer.releaseAll();
    EXPECT_FALSE(frame().held);
    mixer.keyUp(Side::Right, kD);  // the release that arrives later changes nothing
    EXPECT_FALSE(frame().held);
}
