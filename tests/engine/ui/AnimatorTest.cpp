/*
 * Checks an Animator that plays named states on a UI element, where a state tweens position, scale
 * and rotation from start values to end values. Play applies the start at once, and world frames
 * then advance the state until its duration has passed; currentState keeps the name afterwards.
 * The fixture's Show moves all three tracks over half a second, Hide only the position over 0.2 s.
 * A separate test checks the easing curves by themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace weave;

namespace {

class AnimatorTween : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* root = world.createObject("Canvas");
        root->addComponent<Canvas>();
        obj = world.createObject("Group", &root->transform());
        rect = obj->addComponent<RectTransform>();
        // A place that neither state uses, so a test can tell that nothing has been applied.
        rect->anchoredPosition = {7, 7};
        anim = obj->addComponent<Animator>();
        anim->addState("Show", AnimatorState(0.5f, Ease::Linear)
                                   .position({0, -300}, {0, 100})
                                   .scale({0, 0}, {1, 1})
                                   .rotation(0, 90));
        anim->addState("Hide", AnimatorState(0.2f).position({0, 100}, {0, -300}));
    }
    void run(float seconds) {
        // Steps of 1/60 s, so 0.25 s takes 15 frames. The 1e-4 slack keeps rounding in the summed
        // t from adding one frame more.
        for (float t = 0; t < seconds - 1e-4f; t += 1 / 60.f) world.frame(1 / 60.f);
    }
    float zDegrees() const { return obj->transform().localEulerAngles().z; }

    World world;
    SceneObject* obj = nullptr;
    RectTransform* rect = nullptr;
    Animator* anim = nullptr;
};

}  // namespace

TEST_F(AnimatorTween, PlaysFromStartToEndAndKeepsTheEndValues) {
    anim->Play("Show");
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0, -300}));
    EXPECT_TRUE(anim->isPlaying());

    run(0.25f);
    // Half of the 0.5 s has passed with linear easing: -300 + 0.5 * 400 = -100, and likewise scale
    // 0.5 and 45 degrees.
    EXPECT_NEAR(rect->anchoredPosition.y, -100, 1.0f);
    EXPECT_NEAR(obj->transform().localScale().x, 0.5f, 0.01f);
    EXPECT_NEAR(zDegrees(), 45, 0.5f);

    run(0.5f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->currentState(), "Show");
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0, 100}));
    EXPECT_EQ(obj->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_NEAR(zDegrees(), 90, 0.01f);

    // Nothing moves it back once it has ended.
    run(0.5f);
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0, 100}));
}

TEST_F(AnimatorTween, UnknownStateChangesNothing) {
    anim->Play("Nope");
    EXPECT_EQ(anim->currentState(), "");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(rect->anchoredPosition, (Vec2{7, 7}));

    anim->Play("Hide");
    run(0.1f);
    anim->Play("Nope");
    // The unknown name must not disturb the state already playing.
    EXPECT_EQ(anim->currentState(), "Hide");
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimatorTween, ReplayingAStateStartsItOver) {
    anim->Play("Show");
    run(0.3f);
    anim->Play("Show");
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0, -300}));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
    // 0.3 + 0.4 s would already exceed the 0.5 s had the clock not gone back to 0.
    run(0.4f);
    EXPECT_TRUE(anim->isPlaying()) << "the full duration runs again";
    run(0.2f);
    EXPECT_FALSE(anim->isPlaying());

    // Replaying one that has ended plays it again as well.
    anim->Play("Show");
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0, -300}));
}

TEST_F(AnimatorTween, SwitchingStatesLeavesOtherTracksAlone) {
    anim->Play("Show");
    run(0.6f);
    anim->Play("Hide");
    run(0.3f);
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0, -300}));
    EXPECT_EQ(obj->transform().localScale(), (Vec3{1, 1, 1}));  // Hide has no scale track
    EXPECT_NEAR(zDegrees(), 90, 0.01f);
}

TEST_F(AnimatorTween, ZeroDurationJumpsToTheEnd) {
    anim->addState("Snap", AnimatorState(0).position({0, 0}, {50, 60}));
    anim->Play("Snap");
    // The end is reached inside Play, with no frame run in between.
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(rect->anchoredPosition, (Vec2{50, 60}));
}

TEST_F(AnimatorTween, FollowsGameTimeOnly) {
    anim->Play("Hide");
    world.time().timeScale = 0;
    run(1.0f);
    EXPECT_TRUE(anim->isPlaying());
    // Play has set Hide's start position; with the time scale at 0, a second of frames adds
    // nothing to it.
    EXPECT_EQ(rect->anchoredPosition, (Vec2{0, 100}));
}

TEST(AnimatorEase, EndsAreExactAndOutBackOvershoots) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack}) {
        EXPECT_NEAR(applyEase(e, 0), 0, 1e-6f);
        EXPECT_NEAR(applyEase(e, 1), 1, 1e-6f);
    }
    // The curve goes past 1 before it settles, so a tweened value may leave its start-to-end range
    // on the way.
    EXPECT_GT(applyEase(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_LT(applyEase(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(applyEase(Ease::OutQuad, 0.5f), 0.5f);
}
