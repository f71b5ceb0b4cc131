/*
 * Keeps the history of runs as one text in the preferences and reads it back as entries. Start
 * loads that text into text_, and from then on each RunEnded event makes record append an entry
 * and store the whole text again. record writes out text_ alone, so Start has to fill it first or
 * the earlier runs would be replaced. load is the way in for code that only wants the parsed
 * entries and has no RunLog object.
 */
#include "game/screens/records/RunLog.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/records/ScoreManager.h"
#include "game/screens/character/CharacterManager.h"
#include "game/screens/gameplay/hud/RunTally.h"
#include "game/screens/kit/NumberText.h"

namespace {
constexpr int64_t kTicksPerMinute = 600'000'000;
/// 100-ns ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr size_t kFields = 7;
/// Room past the longest text for the entry being added.
constexpr size_t kEntryRoom = 128;

// Strict reader for one entry: seven unsigned numbers with single commas between them and nothing
// else. `out` is written only on success.
bool readEntry(std::string_view e, RunEntry& out) {
    int64_t v[kFields] = {};
    size_t field = 0;
    const char* p = e.data();
    const char* end = e.data() + e.size();
    while (field < kFields) {
        if (p == end || *p < '0' || *p > '9') return false;
        int64_t n = 0;
        for (; p != end && *p >= '0' && *p <= '9'; ++p) {
            // Tested before the multiplication, so that n cannot overflow: it is at most about
            // 9.2e16 here, and ten times that plus a digit still fits in 64 bits.
            if (n > INT64_MAX / 100) return false;
            n = n * 10 + (*p - '0');
        }
        v[field] = n;
        ++field;
        if (field < kFields) {
            if (p == end || *p != ',') return false;
            ++p;
        }
    }
    if (p != end) return false;
    // The minute in v[0] may use all 64 bits; the other fields go into ints and have to fit them.
    for (size_t i = 1; i < kFields; ++i)
        if (v[i] > INT32_MAX) return false;
    out = {v[0],
           static_cast<int>(v[1]),
           static_cast<int>(v[2]),
           static_cast<int>(v[3]),
           static_cast<int>(v[4]),
           static_cast<int>(v[5]),
           static_cast<int>(v[6])};
    return true;
}

void appendNumber(std::string& s, int64_t n) {
    NumberTextBuffer digits;
    s.append(decimalText(n, digits));
}

size_t countEntries(std::string_view text) {
    if (text.empty()) return 0;
    // There is one entry more than there are separators: "a;b;c" has two and counts as 3.
    size_t n = 1;
    for (char c : text) n += c == ';';
    return n;
}
}  // namespace

// Adds to `out` without clearing it. A ';' at the very end of the text is accepted, but an empty
// entry with a ';' after it counts as unreadable.
bool RunLog::parse(std::string_view text, std::vector<RunEntry>& out) {
    bool allRead = true;
    while (!text.empty()) {
        size_t cut = text.find(';');
        std::string_view e = text.substr(0, cut);
        RunEntry entry;
        if (readEntry(e, entry))
            out.push_back(entry);
        else
            allRead = false;
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    return allRead;
}

void RunLog::append(std::string& text, const RunEntry& entry, size_t maxBytes) {
    if (!text.empty()) text += ';';
    const int64_t fields[kFields] = {entry.minute, entry.score,      entry.seconds, entry.coins,
                                     entry.hits,   entry.nearMisses, entry.vehicle};
    for (size_t i = 0; i < kFields; ++i) {
        if (i) text += ',';
        // readEntry takes no minus sign, so a negative field is stored as 0 to keep the entry
        // readable.
        appendNumber(text, fields[i] < 0 ? 0 : fields[i]);
    }
    // The oldest go first, in place.
    size_t entries = countEntries(text);
    while (entries > kMaxRuns || text.size() > maxBytes) {
        size_t cut = text.find(';');
        // The last remaining entry stays, even if it alone is longer than maxBytes.
        if (cut == std::string::npos) break;
        text.erase(0, cut + 1);
        --entries;
    }
}

std::vector<RunEntry> RunLog::load(const weave::PlayerPrefs& prefs) {
    std::vector<RunEntry> runs;
    if (const weave::PrefsText* text = prefs.findString(kPrefKey)) {
        if (!parse(std::string_view(text->data(), text->size()), runs)) prefs.reportUnusable(kPrefKey);
    }
    return runs;
}

void RunLog::Start() {
    // append adds the new entry before it drops old ones, so the text may pass the store's limit
    // for a moment. An entry takes at most 86 bytes with its separator, which fits in the extra
    // room.
    text_.reserve(weave::PlayerPrefs::kMaxTextBytes + kEntryRoom);
    text_.clear();
    if (const weave::PrefsText* text = world().prefs().findString(kPrefKey)) {
        std::vector<RunEntry> runs;
        // Only the entries that read are carried on; the store kept the rest aside.
        if (parse(std::string_view(text->data(), text->size()), runs)) {
            text_.assign(text->data(), text->size());
        } else {
            world().prefs().reportUnusable(kPrefKey);
            for (const RunEntry& r : runs) append(text_, r, weave::PlayerPrefs::kMaxTextBytes);
        }
    }
}

void RunLog::OnEnable() {
    RunTally::RunEnded.subscribe(this, [this](const RunTally& tally) { record(tally); });
}

// Uses the same key as OnEnable. Without this the event would keep a lambda that points to this
// object.
void RunLog::OnDisable() { RunTally::RunEnded.unsubscribe(this); }

void RunLog::record(const RunTally& tally) {
    RunEntry e;
    const weave::LocalClock now = world().platform().now();
    // Whole minutes, the rest cut off: 90 seconds after the epoch is 900,000,000 ticks and gives
    // 1.
    e.minute = (now.utcTicks - kUnixEpochTicks) / kTicksPerMinute;
    // If there is no manager, the field it would supply keeps its default of 0.
    if (auto* score = QuillonGames::ScoreManager::Instance()) e.score = score->Score();
    e.seconds = static_cast<int>(tally.playSeconds() + 0.5f);
    e.coins = tally.moneyPacks() * RunTally::kCoinsPerPack;
    e.hits = tally.hits();
    e.nearMisses = tally.nearMisses();
    if (auto* roster = CharacterManager::Instance())
        e.vehicle = roster->ClampedIndex(roster->SelectedIndex());
    append(text_, e, weave::PlayerPrefs::kMaxTextBytes);
    world().prefs().SetString(kPrefKey, text_);
}
