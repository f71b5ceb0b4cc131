// Health of the player's vehicle on the real gameplay scene: hits and heals with their
// guard times, death with its throw, fire and flash, the revive offer and the restore.

#include "engine/platform/PlayerPrefs.h"
#include "game/ads/AdManager.h"
#include "game/ads/LocalAdNetwork.h"
#include "tests/game/vehicles/VehicleFixture.h"

using weave::Color;
using weave::Vec3;

namespace {

// Each test sets saved upgrade levels, starts the real scene through `playAt`, then drives the
// player with hits, heals and stepped time. Results are read from the player, the game state and
// the fixture's health bar and sound records, which `playAt` empties once play is under way. The
// guard after a hit or heal makes later ones do nothing, so tests let time run past it before the
// next change they want to count. Whether a rewarded video is ready decides if a first death leads
// to the revive offer or straight to game over.
class PlayerHealthTest : public VehicleFixture {
protected:
    /// Plays at the given upgrade levels, with or without a rewarded video to offer.
    void playAt(int healthLevel, int healingLevel, bool videoReady) {
        // The ad setting and both levels go in before the scene starts, so that the run begins
        // with them; level 1 gives 30 health and level 2 gives 31.4.
        world.keep<QuillonGames::LocalAdSettings>().fills = videoReady;
        world.prefs().SetInt("HEALTH_LEVEL_KEY", healthLevel);
        world.prefs().SetInt("HEALING_LEVEL_KEY", healingLevel);
        startPlaying();
        step(30);
        if (videoReady) {
            // Readiness arrives over stepped frames, so this polls, and the bound of 600 ends the
            // wait if no video ever loads.
            for (int i = 0; i < 600 && !QuillonGames::AdManager::Instance()->IsRewardedVideoAdReady(); ++i)
                step();
            ASSERT_TRUE(QuillonGames::AdManager::Instance()->IsRewardedVideoAdReady());
        }
        // Drops what the start of play recorded, so that counts and `back()` in the tests refer to
        // their own hits and heals.
        healthBar.clear();
        sounds.clear();
    }
    // One point more than is left, so the hit is fatal at any level. It is ignored while a guard
    // runs, so callers need the previous guard to be over.
    void kill() { player().TakeDamage(player().currentHealth + 1); }
    // Advances the game before reading the flag, so successive calls add up: 0.45 then 0.1 checks
    // at 0.45 s and 0.55 s, either side of the half second.
    bool guarded(double seconds) {
        run(seconds);
        return player().isAdjustingHealth;
    }
};

TEST_F(PlayerHealthTest, PreparationShowsFullHealth) {
    world.prefs().SetInt("HEALTH_LEVEL_KEY", 2);
    startGameplay();
    EXPECT_FLOAT_EQ(player().currentHealth, 31.4f);
    ASSERT_FALSE(healthBar.empty());
    EXPECT_EQ(healthBar.back(), std::make_pair(31.4f, 31.4f));
}

TEST_F(PlayerHealthTest, AHitIsFollowedByHalfASecondOfNoDamage) {
    playAt(2, 1, false);
    player().TakeDamage(10);
    EXPECT_FLOAT_EQ(player().currentHealth, 21.4f);
    // Pairs are (maximum, current) and compare exactly, so the current value is taken from the
    // player: 31.4f - 10 need not equal the literal 21.4f to the last bit.
    EXPECT_EQ(healthBar.back(), std::make_pair(31.4f, player().currentHealth));
    player().TakeDamage(10);
    EXPECT_FLOAT_EQ(player().currentHealth, 21.4f);
    EXPECT_EQ(healthBar.size(), 1u);
    EXPECT_TRUE(guarded(0.45));
    EXPECT_FALSE(guarded(0.1));
    player().TakeDamage(10);
    EXPECT_FLOAT_EQ(player().currentHealth, 11.4f);
}

TEST_F(PlayerHealthTest, AHealWithinTheHitGuardIsIgnoredWithoutSound) {
    playAt(1, 1, false);
    player().TakeDamage(10);
    player().IncreaseHealth();
    EXPECT_FLOAT_EQ(player().currentHealth, 20);
    EXPECT_EQ(played(soundService().healing), 0);
    EXPECT_FALSE(player().starEffect->activeSelf());
}

TEST_F(PlayerHealthTest, AHealGuardsForOnePointTwoSecondsWithItsEffectsShowing) {
    playAt(1, 1, false);
    player().TakeDamage(10);
    // Outlasts the half-second hit guard, without which the heal would be ignored.
    run(0.6);
    player().IncreaseHealth();
    // 30 - 10 leaves 20, and a heal at healing level 1 adds 5.
    EXPECT_FLOAT_EQ(player().currentHealth, 25);
    EXPECT_EQ(played(soundService().healing), 1);
    EXPECT_TRUE(player().starEffect->activeSelf());
    EXPECT_TRUE(player().auraEffect->activeSelf());

    player().IncreaseHealth();
    player().TakeDamage(10);
    EXPECT_FLOAT_EQ(player().currentHealth, 25) << "neither a hit nor a heal during the guard";
    EXPECT_EQ(played(soundService().healing), 1);
    EXPECT_TRUE(guarded(1.15));
    EXPECT_FALSE(guarded(0.1));
    EXPECT_FALSE(player().starEffect->activeSelf());
    EXPECT_FALSE(player().auraEffect->activeSelf());
}

TEST_F(PlayerHealthTest, HealingStopsAtFullHealth) {
    playAt(1, 1, false);
    player().TakeDamage(1);
    run(0.6);
    player().IncreaseHealth();
    // 29 + 5 would be 34, so the result is capped at the maximum of 30.
    EXPECT_EQ(player().currentHealth, 30.0f);
    EXPECT_EQ(healthBar.back(), std::make_pair(30.0f, 30.0f));
}

TEST_F(PlayerHealthTest, DeathThrowsTheWreckForwardAndUpAndBurns) {
    playAt(1, 1, false);
    backend().holdRight();
    step(3);
    // Steering has to have made a trail first, or its absence after death would prove nothing.
    ASSERT_TRUE(player().leftTrail);
    const Vec3 at = position();
    const Color own = bodyMaterial().color;
    const auto texture = bodyMaterial().mainTexture;
    ASSERT_TRUE(texture);

    player().TakeDamage(100);
    EXPECT_EQ(player().currentHealth, 0);
    EXPECT_EQ(healthBar.back(), std::make_pair(30.0f, 0.0f));
    EXPECT_EQ(player().PlayerState(), PlayerState::Die);
    EXPECT_EQ(player().lastPos, at);
    EXPECT_EQ(game().GameState(), GameState::GameOver) << "no video ready";
    // A living car is a kinematic trigger; death turns both off so that physics can carry the
    // wreck.
    EXPECT_FALSE(player().meshCollider->isTrigger);
    EXPECT_FALSE(player().rigid->isKinematic);
    EXPECT_TRUE(player().carBurningEffect->activeSelf());
    EXPECT_FALSE(player().leftTrail);

    // 45 degrees above the level direction of travel, spinning about the same axis.
    const Vec3 d = (player().movingDirection.normalized() + Vec3::up()).normalized();
    const Vec3 v = player().rigid->velocity;
    // Comparing each component with the speed times the direction checks the angle without fixing
    // how fast the wreck is thrown.
    EXPECT_NEAR(v.y, v.length() * d.y, 1e-3f);
    EXPECT_NEAR(v.z, v.length() * d.z, 1e-3f);
    EXPECT_GT(v.length(), 0);
    EXPECT_GT(weave::dot(player().rigid->angularVelocity, d), 0);

    // White without texture, then its own look, then flash and burn in turn.
    EXPECT_FALSE(bodyMaterial().mainTexture);
    EXPECT_EQ(bodyMaterial().color, Color::white());
    run(0.16);
    EXPECT_EQ(bodyMaterial().mainTexture, texture);
    EXPECT_EQ(bodyMaterial().color, own);
    EXPECT_GT(position().y, at.y);
    EXPECT_GT(position().z, at.z);
    int burns = 0;
    Color last = bodyMaterial().color;
    for (int frame = 0; frame < 180; ++frame) {
        step();
        const Color c = bodyMaterial().color;
        // Counts changes into the burning colour, not frames showing it: own, burnt, burnt, own,
        // burnt gives 2.
        if (c == game().carBurningColor && !(last == game().carBurningColor)) ++burns;
        last = c;
    }
    EXPECT_GE(burns, 6);
    EXPECT_LE(burns, 7);
    EXPECT_EQ(bodyMaterial().color, game().carBurningColor) << "left burnt";
}

TEST_F(PlayerHealthTest, DeathWithAVideoReadyOffersTheRevive) {
    playAt(1, 1, true);
    kill();
    EXPECT_EQ(game().GameState(), GameState::Revive);
}

TEST_F(PlayerHealthTest, EachRealStateChangeIsRaisedOnceThroughDeathAndRevive) {
    std::vector<PlayerState> raised;
    // Subscribed before the scene loads, so that the Prepare state is recorded too.
    PlayerController::PlayerStateChanged.subscribe(this, [&](PlayerState s) { raised.push_back(s); });
    playAt(1, 1, true);
    backend().holdLeft();
    step(10);
    backend().pointerUp();
    const Vec3 diedFacing = player().movingDirection;
    // The car must have turned left, otherwise the kept direction checked at the end could be
    // mistaken for a reset to straight ahead.
    ASSERT_LT(diedFacing.x, 0);
    kill();
    player().TakeDamage(5);  // a hit on the wreck changes nothing
    run(1);
    game().SetContinueGame();
    step();
    PlayerController::PlayerStateChanged.unsubscribe(this);
    const std::vector<PlayerState> expected = {PlayerState::Prepare, PlayerState::Living, PlayerState::Die,
                                               PlayerState::Living};
    EXPECT_EQ(raised, expected);
    // The revive straightens the car but keeps the direction it died in until it steers.
    EXPECT_EQ(vehicle().eulerAngles(), Vec3::zero());
    EXPECT_EQ(player().movingDirection, diedFacing);
}

TEST_F(PlayerHealthTest, ReviveRestoresTheCarWhereItDiedAndGuardsIt) {
    playAt(1, 1, true);
    backend().holdLeft();
    step(20);
    backend().pointerUp();
    const Color own = bodyMaterial().color;
    kill();
    const Vec3 diedAt = player().lastPos;
    ASSERT_EQ(game().GameState(), GameState::Revive);
    run(1);
    ASSERT_NE(position(), diedAt) << "the wreck was thrown";

    healthBar.clear();
    // The checks that follow run without a step in between, so the whole restore has to happen
    // inside this call.
    game().SetContinueGame();
    EXPECT_EQ(player().PlayerState(), PlayerState::Living);
    EXPECT_EQ(position(), diedAt);
    EXPECT_EQ(vehicle().eulerAngles(), Vec3::zero());
    EXPECT_EQ(bodyMaterial().color, own);
    EXPECT_FALSE(player().carBurningEffect->activeSelf());
    EXPECT_EQ(player().currentHealth, 30.0f);
    EXPECT_EQ(healthBar.back(), std::make_pair(30.0f, 30.0f));
    EXPECT_TRUE(player().meshCollider->isTrigger);
    EXPECT_TRUE(player().rigid->isKinematic);
    EXPECT_TRUE(player().starEffect->activeSelf());
    EXPECT_LT(player().MovingSpeed, 1.0f) << "the ramp starts again from 0";

    run(1.1);
    player().TakeDamage(10);
    EXPECT_EQ(player().currentHealth, 30.0f) << "guarded for 1.2 s";
    // 1.1 + 0.15 = 1.25 s since the revive, just past the 1.2 s guard, so the next hit counts.
    run(0.15);
    player().TakeDamage(10);
    EXPECT_EQ(player().currentHealth, 20.0f);

    // The second death of the run ends it, video or not.
    run(0.6);
    // With a video still ready, game over can only come from the revive having been used, not from
    // a lack of ads.
    ASSERT_TRUE(QuillonGames::AdManager::Instance()->IsRewardedVideoAdReady());
    kill();
    EXPECT_EQ(game().GameState(), GameState::GameOver);
}

TEST_F(PlayerHealthTest, ADeadCarTakesNoFurtherDamage) {
    playAt(1, 1, false);
    kill();
    // Lets any guard from the fatal hit run out, so that it is death itself that blocks the next
    // one.
    run(0.6);
    healthBar.clear();
    player().TakeDamage(5);
    EXPECT_EQ(player().currentHealth, 0);
    EXPECT_TRUE(healthBar.empty());
}

}  // namespace
