/*
 * Drives the daily gift with a clock that the tests set by hand, so hours pass in one assignment.
 * The next gift time is kept as a single text in the preferences, and the manager's answers follow
 * from that text and the clock. A test therefore takes a gift or writes the text itself, moves the
 * UTC time or the zone offset, and asks again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/records/DailyRewardManager.h"

using QuillonGames::DailyRewardManager;

namespace {

// Ten million ticks to the second makes a tick 100 nanoseconds.
constexpr int64_t kSecond = 10'000'000;
constexpr int64_t kHour = 3600 * kSecond;
/// 2024-01-01 00:00 UTC.
constexpr int64_t kNewYear2024 = 638'396'640'000'000'000;

class DailyReward : public ::testing::Test {
protected:
    DailyReward() {
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. From then
        // on the world owns the platform, and the pointer is good only as long as the world lives.
        auto owned = std::make_unique<weave::HeadlessPlatform>();
        platform = owned.get();
        world = std::make_unique<weave::World>(std::move(owned));
        world->log().setEcho(false);
        // The clock is set before the manager exists, so it never sees another time. Local time is
        // 02:00 in UTC+2.
        platform->clock = {kNewYear2024, 2 * kHour};
        gift = world->createObject("DailyRewardManager")->addComponent<DailyRewardManager>();
    }
    int64_t localNow() const { return platform->clock.utcTicks + platform->clock.offsetTicks; }
    std::string stored() { return world->prefs().GetString(DailyRewardManager::NextRewardTimePPK); }
    void store(const std::string& text) {
        world->prefs().SetString(DailyRewardManager::NextRewardTimePPK, text);
    }

    weave::HeadlessPlatform* platform;
    std::unique_ptr<weave::World> world;
    DailyRewardManager* gift;
};

TEST_F(DailyReward, FreshInstallCanRewardAtOnce) {
    EXPECT_TRUE(gift->CanRewardNow());
    EXPECT_EQ(gift->NextRewardTime(), localNow());
    EXPECT_EQ(gift->TimeUntilNextReward(), 0);
}

TEST_F(DailyReward, TakingTheGiftWaitsSixHoursToTheTick) {
    gift->ResetNextRewardTime();
    EXPECT_FALSE(world->prefs().dirty()) << "the next gift time is flushed at once";
    EXPECT_EQ(gift->TimeUntilNextReward(), 6 * kHour);
    EXPECT_FALSE(gift->CanRewardNow());

    // The wait ends exactly on the tick: one tick short of six hours still refuses, and the next
    // one allows.
    platform->clock.utcTicks += 6 * kHour - 1;
    EXPECT_FALSE(gift->CanRewardNow());
    platform->clock.utcTicks += 1;
    EXPECT_EQ(gift->TimeUntilNextReward(), 0);
    EXPECT_TRUE(gift->CanRewardNow());
}

TEST_F(DailyReward, StoredMomentIsNegativeAndTheSameUtcInstantInAnotherZone) {
    gift->rewardHours = 1;
    gift->rewardMinutes = 30;
    gift->ResetNextRewardTime();
    ASSERT_FALSE(stored().empty());
    // A set bit 63 marks a moment kept in UTC, and it makes the signed number negative.
    EXPECT_EQ(stored()[0], '-');

    // Flying from UTC+2 to UTC-5 moves the local clock, not the gift.
    platform->clock.offsetTicks = -5 * kHour;
    EXPECT_EQ(gift->TimeUntilNextReward(), 90 * 60 * kSecond);
    // The gift is due at 01:30 UTC, which a clock in UTC-5 shows as 20:30 on the day before; the
    // wait stays 90 minutes.
    EXPECT_EQ(gift->NextRewardTime(), kNewYear2024 + 90 * 60 * kSecond - 5 * kHour);
}

TEST_F(DailyReward, EncodingWrapsMomentsBeforeTheCalendarStartsInUtc) {
    // Local midnight of 0001-01-01 in UTC+1 is an hour before the calendar's first UTC tick.
    int64_t storedValue = DailyRewardManager::encodeLocalTime(0, kHour);
    EXPECT_LT(storedValue, 0);
    // Starting at -1 makes sure that the 0 checked below was written by the decoder.
    int64_t local = -1;
    ASSERT_TRUE(DailyRewardManager::decodeStoredTime(storedValue, kHour, local));
    EXPECT_EQ(local, 0);
}

// Text that cannot be read must not lock the gift away: the next time falls back to the present
// local time, so the gift is ready. The number of twenty nines fails because it exceeds 64 signed
// bits.
TEST_F(DailyReward, TextThatNamesNoMomentReadsAsNoStoredValue) {
    const char* unreadable[] = {
        "abc",
        "12x",
        "--5",
        "+",
        " ",
        "1 2",
        "0x10",
        "99999999999999999999",
        // Bit 63 clear and beyond 9999-12-31.
        "4611686018427387903",
    };
    for (const char* text : unreadable) {
        store(text);
        EXPECT_TRUE(gift->CanRewardNow()) << text;
        EXPECT_EQ(gift->NextRewardTime(), localNow()) << text;
    }
}

TEST_F(DailyReward, ReadsSpacesAroundTheNumberAndThePlainTickForm) {
    gift->ResetNextRewardTime();
    std::string written = stored();
    // Spaces, tabs and line ends around the number are skipped, while a space inside it, as in "1
    // 2" above, makes it unreadable.
    store("  " + written + "\t\n");
    EXPECT_EQ(gift->TimeUntilNextReward(), 6 * kHour);

    // Bit 63 clear: the ticks are taken as they are, without a zone.
    store("+" + std::to_string(localNow() + kHour));
    EXPECT_EQ(gift->TimeUntilNextReward(), kHour);
}

TEST_F(DailyReward, RewardIsDrawnInclusiveAndRoundedDownToFives) {
    gift->minRewardValue = gift->maxRewardValue = 200;
    EXPECT_EQ(gift->GetRandomReward(), 200);
    // 203 rounds down to 200, so a reward can fall below a minimum that is not a multiple of five.
    gift->minRewardValue = gift->maxRewardValue = 203;
    EXPECT_EQ(gift->GetRandomReward(), 200);

    gift->minRewardValue = 150;
    gift->maxRewardValue = 200;
    std::set<int> seen;
    // 195 to 199 all round to 195, so 200 appears only when exactly 200 is drawn. Many draws are
    // needed to make missing it practically impossible.
    for (int i = 0; i < 2000; ++i) seen.insert(gift->GetRandomReward());
    std::set<int> expected;
    for (int v = 150; v <= 200; v += 5) expected.insert(v);
    EXPECT_EQ(seen, expected);
}

TEST_F(DailyReward, LaterCopyGoesAtTheEndOfTheFrame) {
    weave::SceneObject* copy = world->createObject("DailyRewardManager");
    // The Ref turns false once its component is destroyed, so it can be asked after the frame,
    // when a plain pointer would dangle.
    weave::Ref<DailyRewardManager> second = copy->addComponent<DailyRewardManager>();
    EXPECT_TRUE(second);
    EXPECT_EQ(DailyRewardManager::Instance(), gift);
    world->frame(1 / 60.f);
    EXPECT_FALSE(second);
    EXPECT_EQ(DailyRewardManager::Instance(), gift);
}

}  // namespace

// The stored text is parsed once per change of the store: every change shows at once, and a
// new store (the web's storage taking over) is never mistaken for the old one.
TEST_F(DailyReward, EveryChangeOfTheStoredTimeShowsAtOnce) {
    gift->ResetNextRewardTime();
    EXPECT_FALSE(gift->CanRewardNow());
    // The gift is taken before each change, so the manager has just answered false and a kept
    // answer would show up as a failure.
    store("");
    EXPECT_TRUE(gift->CanRewardNow());
    gift->ResetNextRewardTime();
    EXPECT_FALSE(gift->CanRewardNow());
    store("not a number");
    EXPECT_TRUE(gift->CanRewardNow());
    gift->ResetNextRewardTime();
    world->prefs().DeleteKey(DailyRewardManager::NextRewardTimePPK);
    EXPECT_TRUE(gift->CanRewardNow());

    gift->ResetNextRewardTime();
    EXPECT_FALSE(gift->CanRewardNow());
    world->setPrefsStorage(nullptr);  // a store holding nothing
    EXPECT_TRUE(gift->CanRewardNow());
}
