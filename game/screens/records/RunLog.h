#pragma once
// The record of the last runs, newest last, under the game's own key: one text of entries
// "minute,score,seconds,coins,hits,nearMisses,vehicle" joined by ';' (minute: UTC minutes
// since 1970; seconds: of play; coins: what the run's money packs paid; vehicle: roster
// index). At most kMaxRuns entries and never more than the store takes in one text: the
// oldest go first. An entry that does not read is skipped, never fatal, and the store is
// told once (it keeps a copy of what it read, as for any value it cannot use).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace weave {
class PlayerPrefs;
}

class RunTally;

struct RunEntry {
    int64_t minute = 0;
    int score = 0;
    int seconds = 0;
    int coins = 0;
    int hits = 0;
    int nearMisses = 0;
    int vehicle = 0;
};

class RunLog : public weave::ComponentOf<RunLog> {
public:
    static constexpr const char* kPrefKey = "WEAVE_RUN_LOG";
    static constexpr size_t kMaxRuns = 100;

    /// The entries that read, oldest first; false when some did not.
    static bool parse(std::string_view text, std::vector<RunEntry>& out);
    /// Appends `entry` to `text`, dropping the oldest entries beyond kMaxRuns or `maxBytes`;
    /// allocates nothing when `text` has room for `maxBytes` and a little more.
    static void append(std::string& text, const RunEntry& entry, size_t maxBytes);
    /// The stored runs, oldest first (an unreadable entry reported to the store).
    static std::vector<RunEntry> load(const weave::PlayerPrefs& prefs);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void record(const RunTally& tally);
    /// The stored text, kept with room to grow so a game over allocates nothing.
    std::string text_;
};
