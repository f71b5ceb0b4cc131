#pragma once
// The timed free-coins gift. The moment the next gift is due is kept in the preference
// store as a UTC instant, so changing the time zone does not move it. Every query reads the
// store; the stored text is parsed again only when the store has changed since.
//
// Date-times are 100-ns ticks since 0001-01-01 00:00 (proleptic Gregorian); local ones
// include the zone's offset from UTC. Durations are signed tick counts.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace QuillonGames {

class DailyRewardManager : public weave::ComponentOf<DailyRewardManager> {
public:
    static DailyRewardManager* Instance() { return weave::Instance<DailyRewardManager>::get(); }
    static inline const std::string NextRewardTimePPK = "QUILLONGAMES_DAILY_REWARD_TIME";

    int rewardHours = 6;
    int rewardMinutes = 0;
    int rewardSeconds = 0;
    /// Coins, before rounding down to a multiple of 5.
    int minRewardValue = 150;
    /// Coins, inclusive.
    int maxRewardValue = 200;

    /// Local ticks at which the next gift is due.
    int64_t NextRewardTime();
    int64_t GetNextRewardTime();
    /// Ticks until the next gift; zero or less when it is due.
    int64_t TimeUntilNextReward();
    bool CanRewardNow();
    void ResetNextRewardTime();
    /// Stores `localTicks` and flushes the store at once.
    void SaveNextRewardTime(int64_t localTicks);
    int GetRandomReward();

    void Awake() override;
    void OnDestroy() override;

    /// The stored form of a local moment, given the zone's offset then: bit 63 set over the
    /// UTC ticks (2^62 added when they would be negative).
    static int64_t encodeLocalTime(int64_t localTicks, int64_t offsetTicks);
    /// The local moment of a stored number, or false when it names no moment of the
    /// calendar.
    static bool decodeStoredTime(int64_t stored, int64_t offsetTicks, int64_t& localTicks);
    /// The signed decimal integer in `text` (white space around it and one sign allowed),
    /// or false when the text is not one.
    static bool parseStoredNumber(std::string_view text, int64_t& value);

private:
    int64_t localNow();
    int64_t waitingPeriodTicks() const;
    /// The stored number, parsed once per revision of the store; false when there is none.
    bool storedNumber(int64_t& value);

    uint64_t parsedRevision_ = 0;
    bool hasStored_ = false;
    int64_t stored_ = 0;
};

}  // namespace QuillonGames
