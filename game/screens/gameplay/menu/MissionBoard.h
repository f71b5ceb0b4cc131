#pragma once
// Three missions at a time, each with a coin reward. A finished mission waits to be claimed
// (from the title or the game-over screen); claiming pays through the coins popup and puts
// the next one in its place: the next kind not on the board, one level harder than that
// kind was last time.
//
// Stored under the game's own keys: WEAVE_MISSION_1 … _3 hold "kind,level,progress,baseline"
// and WEAVE_MISSION_LEVELS the next level of each kind. Progress is written at the end of a
// run; a claim is saved (synced) at once. An entry that does not read, or names a kind this
// version does not know, is reported to the store (which keeps a copy of what it read, as
// for any value it cannot use) and replaced by a fresh mission: it never stops the game.
//
// Kinds of one run keep the best a single run reached since the mission came; "play N runs"
// counts runs ended since; "buy an upgrade" and "unlock a car" count upgrade levels and
// unlocked cars beyond what there were when it came (`baseline`).

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Instance.h"

class RunTally;

enum class MissionKind : int {
    Survive = 0,
    MoneyPacks,
    NearMisses,
    Streak,
    NoHit,
    Runs,
    BuyUpgrade,
    UnlockCar,
    Count,
};

struct Mission {
    MissionKind kind = MissionKind::Survive;
    int level = 0;
    /// Kinds of one run: the best so far; "play N runs": runs so far; others unused.
    int progress = 0;
    /// Upgrade levels or unlocked cars when the mission came.
    int baseline = 0;
};

class MissionBoard : public weave::ComponentOf<MissionBoard> {
public:
    static MissionBoard* Instance() { return weave::Instance<MissionBoard>::get(); }
    static constexpr int kActive = 3;
    static constexpr int kKinds = static_cast<int>(MissionKind::Count);
    static constexpr const char* kLevelsKey = "WEAVE_MISSION_LEVELS";
    /// WEAVE_MISSION_1 … WEAVE_MISSION_3.
    static std::string slotKey(int slot);

    /// Raised when a mission's goal is reached, and when it is claimed (slot, the mission, its reward).
    static weave::ClassWideEvent<int, const Mission&, int> MissionDone;
    static weave::ClassWideEvent<int, const Mission&, int> MissionClaimed;

    static int target(MissionKind kind, int level);
    static int reward(MissionKind kind, int level);
    /// "Survive 60 s in one run", "Collect 5 money packs in one run" …
    static std::string describe(MissionKind kind, int level);
    /// Reads "kind,level,progress,baseline"; false for anything else or an unknown kind.
    static bool read(std::string_view text, Mission& out);
    static std::string write(const Mission& m);

    const Mission& mission(int slot) const { return active_[static_cast<size_t>(slot)]; }
    /// Progress towards the target, never above it.
    int progress(int slot) const;
    bool done(int slot) const;
    /// Pays a finished mission through the coins popup and puts the next one in; false when
    /// the mission is not finished.
    bool Claim(int slot);
    /// Re-reads the board from the store (a replay ended, a screen wants it fresh).
    void load();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void afterRun(const RunTally& tally);
    /// The count that "buy an upgrade" or "unlock a car" measures, now.
    int ownedCount(MissionKind kind) const;
    Mission fresh(MissionKind kind) const;
    MissionKind nextKind(MissionKind after) const;
    bool onBoard(MissionKind kind) const;
    void store(int slot);
    void storeLevels();
    void announceDone(int slot, bool wasDone);

    std::array<Mission, kActive> active_{};
    std::array<int, kKinds> levels_{};
};
