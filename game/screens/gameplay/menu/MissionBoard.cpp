/*
 * Keeps a small board of goals, measures them against finished runs and owned items, and turns a
 * finished one into coins. Start fills active_ and levels_ from the prefs, and each later change
 * to them is written back, so load can rebuild both at any time. A run's end moves the stored
 * progress, while the two ownership goals are worked out afresh on each query from a baseline.
 * Claim raises the kind's level, deals another kind into the slot, saves, and only then announces
 * and pays.
 */
#include "game/screens/gameplay/menu/MissionBoard.h"

#include <algorithm>
#include <charconv>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/records/ScoreManager.h"
#include "game/screens/character/CharacterInfo.h"
#include "game/screens/character/CharacterManager.h"
#include "game/screens/gameplay/UIManager.h"
#include "game/screens/gameplay/hud/RunTally.h"
#include "game/screens/gameplay/replay/RunReplayHooks.h"
#include "game/screens/kit/NumberText.h"
#include "game/vehicles/DataController.h"

weave::ClassWideEvent<int, const Mission&, int> MissionBoard::MissionDone;
weave::ClassWideEvent<int, const Mission&, int> MissionBoard::MissionClaimed;

namespace {

/// One row per kind: the target at level 0, what each level adds, the reward at level 0 and
/// what each level adds to it, and the words around the number.
struct KindRow {
    int base, step, reward, rewardStep;
    const char* before;
    const char* after;
};
// Indexed by the value of MissionKind, so rows must stay in the enum's order. That value is also
// what the store holds, so a new kind belongs at the end, just before Count.
constexpr std::array<KindRow, MissionBoard::kKinds> kKindRows = {{
    {30, 30, 50, 25, "Survive ", " s in one run"},
    {3, 3, 50, 25, "Collect ", " money packs in one run"},
    {3, 3, 60, 30, "Make ", " near misses in one run"},
    {2, 1, 60, 30, "Make a streak of ", " near misses"},
    {20, 20, 60, 30, "Take no hit for ", " s"},
    {3, 2, 40, 20, "Play ", " runs"},
    {1, 0, 80, 40, "Buy ", " upgrade"},
    {1, 0, 100, 50, "Unlock ", " car"},
}};
/// The board a new player starts with.
constexpr std::array<MissionKind, MissionBoard::kActive> kFirstBoard = {
    MissionKind::Survive, MissionKind::MoneyPacks, MissionKind::NearMisses};

const KindRow& row(MissionKind kind) { return kKindRows[static_cast<size_t>(kind)]; }

// The kinds afterRun merges with a maximum, so a weaker run cannot lower what an earlier one
// reached.
bool perRun(MissionKind kind) {
    return kind == MissionKind::Survive || kind == MissionKind::MoneyPacks ||
           kind == MissionKind::NearMisses || kind == MissionKind::Streak || kind == MissionKind::NoHit;
}

/// Reads comma-separated whole numbers into `out`, exactly `n` of them.
template <size_t N>
bool readNumbers(std::string_view text, std::array<int, N>& out, size_t n) {
    // Strict on purpose: a sign, a space, an empty field or a missing number fails. On failure
    // `out` may already hold the first few values, so callers must not use it then.
    const char* p = text.data();
    const char* end = p + text.size();
    for (size_t i = 0; i < n; ++i) {
        // Whole numbers of a few digits, read by hand: the store's texts are small.
        if (p == end || *p < '0' || *p > '9') return false;
        int v = 0;
        for (; p != end && *p >= '0' && *p <= '9'; ++p) {
            // Checked before multiplying, which keeps v inside a 32-bit int: 100000000 may still
            // take one more digit, giving at most 1000000009, and a further digit is refused.
            if (v > 100'000'000) return false;
            v = v * 10 + (*p - '0');
        }
        out[i] = v;
        if (i + 1 < n) {
            if (p == end || *p != ',') return false;
            ++p;
        }
    }
    // Anything left over, such as a trailing comma or an extra number, fails the whole text.
    return p == end;
}

}  // namespace

std::string MissionBoard::slotKey(int slot) { return "WEAVE_MISSION_" + decimalString(slot + 1); }

// Grows without a ceiling of its own: Survive at level 2 asks for 30 + 30 * 2 = 90. A step of 0
// keeps the target at its base.
int MissionBoard::target(MissionKind kind, int level) {
    const KindRow& r = row(kind);
    return r.base + r.step * level;
}

// The reward stops growing at level 20 although the target goes on: Survive never pays more than
// 50 + 25 * 20 = 550.
int MissionBoard::reward(MissionKind kind, int level) {
    const KindRow& r = row(kind);
    return r.reward + r.rewardStep * std::min(level, 20);
}

std::string MissionBoard::describe(MissionKind kind, int level) {
    const int n = target(kind, level);
    std::string text = row(kind).before + decimalString(n) + row(kind).after;
    // Both kinds have a step of 0, so their target is 1 and the text stays singular; the plural
    // matters once the table gives either a step.
    if ((kind == MissionKind::BuyUpgrade || kind == MissionKind::UnlockCar) && n != 1) text += 's';
    return text;
}

bool MissionBoard::read(std::string_view text, Mission& out) {
    std::array<int, 4> v{};
    // The kind must be below Count because it indexes kKindRows, and the level limit is the one
    // Claim caps at. `out` is left untouched on failure.
    if (!readNumbers(text, v, 4) || v[0] >= kKinds || v[1] > 1000) return false;
    out = {static_cast<MissionKind>(v[0]), v[1], v[2], v[3]};
    return true;
}

// The field order must match the one read unpacks.
std::string MissionBoard::write(const Mission& m) {
    return decimalString(static_cast<int>(m.kind)) + ',' + decimalString(m.level) + ',' +
           decimalString(m.progress) + ',' + decimalString(m.baseline);
}

void MissionBoard::Awake() { weave::Instance<MissionBoard>::claimReplacingOlder(this); }
void MissionBoard::OnDestroy() { weave::Instance<MissionBoard>::release(this); }
void MissionBoard::Start() { load(); }

// Both handlers capture this, so OnDisable has to drop them under the same key.
void MissionBoard::OnEnable() {
    RunTally::RunEnded.subscribe(this, [this](const RunTally& tally) { afterRun(tally); });
    replay::Ended.subscribe(this, [this] { load(); });
}

void MissionBoard::OnDisable() {
    RunTally::RunEnded.unsubscribe(this);
    replay::Ended.unsubscribe(this);
}

void MissionBoard::load() {
    weave::PlayerPrefs& prefs = world().prefs();
    levels_.fill(0);
    if (const weave::PrefsText* text = prefs.findString(kLevelsKey)) {
        // Levels come before the slots because fresh takes a new mission's level from them. A
        // failed parse may have filled part of the array, hence the second clearing.
        if (!readNumbers(std::string_view(text->data(), text->size()), levels_, kKinds)) {
            prefs.reportUnusable(kLevelsKey);
            levels_.fill(0);
        }
    }
    // Read every slot first, so a replacement never repeats a kind already on the board.
    std::array<bool, kActive> usable{};
    for (int slot = 0; slot < kActive; ++slot) {
        const std::string key = slotKey(slot);
        const weave::PrefsText* text = prefs.findString(key);
        Mission m;
        usable[slot] = text && read(std::string_view(text->data(), text->size()), m);
        // Of two slots with the same kind the earlier one wins, and the later is treated as
        // unusable.
        for (int other = 0; usable[slot] && other < slot; ++other)
            if (usable[other] && active_[other].kind == m.kind) usable[slot] = false;
        // A key that is simply absent, as for a new player, is not reported.
        if (text && !usable[slot]) prefs.reportUnusable(key);
        // Count stands for an empty slot: it equals no real kind, so onBoard passes over it until
        // the next loop fills it.
        active_[slot] = usable[slot] ? m : Mission{MissionKind::Count, 0, 0, 0};
    }
    for (int slot = 0; slot < kActive; ++slot) {
        if (usable[slot]) continue;
        const MissionKind first = kFirstBoard[static_cast<size_t>(slot)];
        // If slot 0 is empty but slot 1 already holds Survive, the search starts after Survive
        // instead of repeating it.
        active_[slot] = fresh(onBoard(first) ? nextKind(first) : first);
        store(slot);
    }
}

int MissionBoard::ownedCount(MissionKind kind) const {
    if (kind == MissionKind::BuyUpgrade)
        return DataController::Get_Health_Level(world().prefs()) +
               DataController::Get_Healing_Level(world().prefs());
    int unlocked = 0;
    if (CharacterManager* roster = CharacterManager::Instance())
        for (weave::SceneObject* c : roster->characters)
            if (auto* info = c ? c->getComponent<CharacterInfo>() : nullptr; info && info->IsUnlocked())
                ++unlocked;
    return unlocked;
}

// The baseline is taken now, so only upgrades or cars gained from here on count.
Mission MissionBoard::fresh(MissionKind kind) const {
    Mission m{kind, levels_[static_cast<size_t>(kind)], 0, 0};
    if (kind == MissionKind::BuyUpgrade || kind == MissionKind::UnlockCar) m.baseline = ownedCount(kind);
    return m;
}

bool MissionBoard::onBoard(MissionKind kind) const {
    return std::any_of(active_.begin(), active_.end(), [&](const Mission& m) { return m.kind == kind; });
}

MissionKind MissionBoard::nextKind(MissionKind after) const {
    int allCars = 0;
    if (CharacterManager* roster = CharacterManager::Instance())
        allCars = static_cast<int>(roster->characters.size());
    // Walks the kinds in a circle from the one after `after`. With Survive, MoneyPacks and
    // NearMisses on the board, claiming Survive gives Streak. At most three kinds are on the board
    // and one more can be skipped, so one of the eight is always found here.
    for (int i = 1; i <= kKinds; ++i) {
        auto kind = static_cast<MissionKind>((static_cast<int>(after) + i) % kKinds);
        if (onBoard(kind)) continue;
        // A car to unlock must still be there to unlock.
        if (kind == MissionKind::UnlockCar && ownedCount(kind) >= allCars) continue;
        return kind;
    }
    return MissionKind::Survive;
}

int MissionBoard::progress(int slot) const {
    const Mission& m = mission(slot);
    int p = m.progress;
    if (m.kind == MissionKind::BuyUpgrade || m.kind == MissionKind::UnlockCar)
        p = ownedCount(m.kind) - m.baseline;
    // The lower bound matters when the owned count is below the baseline, for instance while there
    // is no roster to count.
    return std::clamp(p, 0, target(m.kind, m.level));
}

bool MissionBoard::done(int slot) const {
    const Mission& m = mission(slot);
    return progress(slot) >= target(m.kind, m.level);
}

void MissionBoard::announceDone(int slot, bool wasDone) {
    const Mission& m = mission(slot);
    if (!wasDone && done(slot)) MissionDone.raise(slot, m, reward(m.kind, m.level));
}

void MissionBoard::afterRun(const RunTally& tally) {
    int score = 0;
    if (auto* s = QuillonGames::ScoreManager::Instance()) score = s->Score();
    for (int slot = 0; slot < kActive; ++slot) {
        Mission& m = active_[slot];
        // Taken before progress changes, so MissionDone is raised only by the run that crosses the
        // target.
        const bool wasDone = done(slot);
        int reached = m.progress;
        switch (m.kind) {
            case MissionKind::Survive: reached = score; break;
            case MissionKind::MoneyPacks: reached = tally.moneyPacks(); break;
            case MissionKind::NearMisses: reached = tally.nearMisses(); break;
            case MissionKind::Streak: reached = tally.bestStreak(); break;
            // Fractions are dropped, so 19.9 counts as 19 and does not meet a target of 20.
            case MissionKind::NoHit: reached = static_cast<int>(tally.longestClean()); break;
            case MissionKind::Runs: reached = m.progress + 1; break;
            default: break;
        }
        const int before = m.progress;
        m.progress = perRun(m.kind) ? std::max(m.progress, reached) : reached;
        if (m.progress != before) store(slot);
        announceDone(slot, wasDone);
    }
}

bool MissionBoard::Claim(int slot) {
    if (slot < 0 || slot >= kActive || !done(slot)) return false;
    // A copy, because the slot is overwritten below while the event still needs the old mission.
    const Mission claimed = mission(slot);
    const int coins = reward(claimed.kind, claimed.level);
    int& level = levels_[static_cast<size_t>(claimed.kind)];
    level = std::min(level + 1, 1000);
    // The claimed mission is still in its slot while nextKind looks, so its kind cannot come
    // straight back.
    active_[slot] = fresh(nextKind(claimed.kind));
    storeLevels();
    store(slot);
    // Claimed for good before the coins count in; the popup credits them whole.
    world().prefs().Save();
    MissionClaimed.raise(slot, claimed, coins);
    if (UIManager* ui = UIManager::Instance()) ui->StartReward(0.2f, coins);
    return true;
}

void MissionBoard::store(int slot) { world().prefs().SetString(slotKey(slot), write(mission(slot))); }

void MissionBoard::storeLevels() {
    std::string text;
    for (int i = 0; i < kKinds; ++i) {
        // Commas go between numbers only, as readNumbers refuses a leading or trailing one.
        if (i) text += ',';
        text += decimalString(levels_[static_cast<size_t>(i)]);
    }
    world().prefs().SetString(kLevelsKey, text);
}
