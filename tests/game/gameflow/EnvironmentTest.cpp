// Side grounds, lamps, the environment cycle and the ground colour blend on the real
// gameplay scene.

#include <vector>

#include "tests/game/gameflow/GameplayTest.h"

using weave::SceneObject;
using weave::Vec3;

namespace {

class EnvironmentTest : public GameplayTest {
protected:
    /// The active object of `pool` lying at `at`.
    static SceneObject* placedAt(const std::vector<SceneObject*>& pool, Vec3 at) {
        // Switched-off entries are passed over, since one may still lie where it was last used.
        // The position is compared with ==, so callers build it from the same sums as the game.
        for (SceneObject* o : pool)
            if (o->activeInHierarchy() && o->transform().position() == at) return o;
        return nullptr;
    }
    /// Sets the score and gives the cycle a frame to look at it.
    void scoreReaches(int s) {
        scores().SetScore(s);
        step();
    }
};

TEST_F(EnvironmentTest, EachSegmentGetsGroundsOnBothSidesAndLampsAlternateFromTheLeft) {
    startGameplay();
    step(3);
    const float x = game().pathXLength;
    const EnvironmentData& pools = game().listEnvironment[0];
    // Counting starts at 1, the segment at z 60; nothing is claimed here about the one at the
    // origin.
    for (int i = 1; i <= game().firstPathNumber; ++i) {
        const Vec3 segment{0, 0, 60.0f * static_cast<float>(i)};
        EXPECT_NE(placedAt(pools.listLeftGround, segment + Vec3{-x, 0, 0}), nullptr) << i;
        EXPECT_NE(placedAt(pools.listRightGround, segment + Vec3{x, 0, 0}), nullptr) << i;
        // Odd segments have their lamp on the left and even ones on the right, one unit beyond the
        // ground's centre: with x = 30, segment 1 has it at -31 and segment 2 at 31.
        const bool left = i % 2 == 1;
        const auto& lamps = left ? game().listLeftLamp : game().listRightLamp;
        EXPECT_NE(placedAt(lamps, segment + Vec3{left ? -x - 1 : x + 1, 0, 0}), nullptr) << i;
    }
    // Five lamps dealt in turn from the left come to three and two.
    EXPECT_EQ(game().listLeftLamp.size(), 3u);
    EXPECT_EQ(game().listRightLamp.size(), 2u);
}

TEST_F(EnvironmentTest, GroundsComeFromTheEnvironmentCurrentWhenEachSideIsLaid) {
    startGameplay();
    step(3);
    // Read before CreateNextPath, which moves pathPos on to the place after the new segment.
    const Vec3 at = game().pathPos;
    game().environmentIndex = 2;
    // The sides are laid in separate frames, left first. Changing the index between the two steps
    // shows that each side reads it when it is laid, not when the segment is asked for.
    game().CreateNextPath();
    step();
    game().environmentIndex = 3;
    step();
    const float x = game().pathXLength;
    EXPECT_NE(placedAt(game().listEnvironment[2].listLeftGround, at + Vec3{-x, 0, 0}), nullptr);
    EXPECT_TRUE(game().listEnvironment[2].listRightGround.empty());
    EXPECT_NE(placedAt(game().listEnvironment[3].listRightGround, at + Vec3{x, 0, 0}), nullptr);
    // Environment 1 was never current, so its pool must not have been filled in advance.
    EXPECT_TRUE(game().listEnvironment[1].listLeftGround.empty());
}

TEST_F(EnvironmentTest, TheEnvironmentMovesOnOnceAtEachMultipleAndWrapsRound) {
    startGameplay();
    clearTraffic();
    play();
    // With four environments the fourth move, at 120, is the one that wraps to 0.
    ASSERT_EQ(game().listEnvironmentPrefab.size(), 4u);
    scoreReaches(29);
    EXPECT_EQ(game().environmentIndex, 0);
    scoreReaches(30);
    EXPECT_EQ(game().environmentIndex, 1);
    // Further frames at the same score must not count as reaching it again.
    step(5);  // the score stays 30 for a while
    EXPECT_EQ(game().environmentIndex, 1);
    // 45 is no multiple of 30, so only the 60 that follows moves the index, from 1 to 2.
    scoreReaches(45);
    scoreReaches(60);
    EXPECT_EQ(game().environmentIndex, 2);
    scoreReaches(90);
    EXPECT_EQ(game().environmentIndex, 3);
    scoreReaches(120);
    EXPECT_EQ(game().environmentIndex, 0);
    EXPECT_EQ(game().previousScore, 120);
}

TEST_F(EnvironmentTest, AContinueCarriesOnTheCycle) {
    startGameplay();
    clearTraffic();
    play();
    scoreReaches(30);
    scoreReaches(45);
    game().Revive();
    scoreReaches(60);  // not playing: no change
    EXPECT_EQ(game().environmentIndex, 1);
    game().SetContinueGame();  // the score rises to 61 at once
    // The continue has carried the score past 60, so it is put back for the cycle to meet the
    // multiple while playing.
    scoreReaches(60);
    EXPECT_EQ(game().environmentIndex, 2);
}

TEST_F(EnvironmentTest, TheGroundColourBlendsToTheNewEnvironmentAndEndsExactlyOnIt) {
    startGameplay();
    clearTraffic();
    // Without this wait the starting colour would be read in the middle of a blend.
    run(2.1);  // the set-up's blend to environment 0 is over
    play();
    const weave::Color from = game().groundMaterial->color;
    const weave::Color to = game().listEnvironmentPrefab[1].groundColor;
    ASSERT_NE(from, to);
    scoreReaches(30);
    // A second in, the colour must lie off both ends; a little over two seconds in, it must equal
    // the target exactly, not just come near it.
    run(1);
    const weave::Color half = game().groundMaterial->color;
    EXPECT_NE(half, from);
    EXPECT_NE(half, to);
    run(1.05);
    EXPECT_EQ(game().groundMaterial->color, to);
}

// Without environments there is nothing to lay beside a segment and nothing to blend to.
TEST_F(EnvironmentTest, AnEmptyEnvironmentListLaysNoGroundsAndKeepsTheColour) {
    startGameplay();
    clearTraffic();
    step(3);
    // Cleared only after the first frames, so the set-up still has its environments and just the
    // segment laid below goes without.
    game().listEnvironmentPrefab.clear();
    game().listEnvironment.clear();
    const weave::Color colour = game().groundMaterial->color;
    const size_t lamps = game().listLeftLamp.size() + game().listRightLamp.size();
    play();
    game().CreateNextPath();
    // A score that would move the cycle on if there were anything to move to; the index must stay
    // 0.
    scoreReaches(30);
    step(3);
    EXPECT_EQ(game().environmentIndex, 0);
    EXPECT_EQ(game().groundMaterial->color, colour);
    EXPECT_EQ(game().listLeftLamp.size() + game().listRightLamp.size(), lamps);
    EXPECT_EQ(game().GameState(), GameState::Playing);
}

}  // namespace
