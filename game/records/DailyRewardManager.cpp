#include "game/records/DailyRewardManager.h"

#include <charconv>
#include <climits>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/screens/kit/NumberText.h"

namespace QuillonGames {

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
/// 9999-12-31 23:59:59.9999999, the calendar's last tick.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr uint64_t kLocalFlag = uint64_t{1} << 63;
constexpr int64_t kTicksCeiling = int64_t{1} << 62;
constexpr uint64_t kTicksMask = uint64_t(kTicksCeiling) - 1;

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int64_t DailyRewardManager::NextRewardTime() { return GetNextRewardTime(); }

int64_t DailyRewardManager::GetNextRewardTime() {
    weave::LocalClock clock = world().platform().now();
    int64_t now = clock.utcTicks + clock.offsetTicks;
    // The system never writes anything else; a text that names no moment reads as no
    // stored value, so the gift stays reachable instead of the screen breaking.
    int64_t stored = 0, local = 0;
    if (!storedNumber(stored) || !decodeStoredTime(stored, clock.offsetTicks, local)) return now;
    return local;
}

bool DailyRewardManager::storedNumber(int64_t& value) {
    const weave::PlayerPrefs& prefs = world().prefs();
    if (prefs.revision() != parsedRevision_) {
        // Read in place: the screens ask every frame, and a copy would allocate each time.
        const weave::PrefsText* text = prefs.findString(NextRewardTimePPK);
        hasStored_ = text && !text->empty() && parseStoredNumber(*text, stored_);
        parsedRevision_ = prefs.revision();
    }
    value = stored_;
    return hasStored_;
}

int64_t DailyRewardManager::TimeUntilNextReward() { return NextRewardTime() - localNow(); }

bool DailyRewardManager::CanRewardNow() { return TimeUntilNextReward() <= 0; }

void DailyRewardManager::ResetNextRewardTime() { SaveNextRewardTime(localNow() + waitingPeriodTicks()); }

void DailyRewardManager::SaveNextRewardTime(int64_t localTicks) {
    // The platform knows only the present offset; the stored instant is exact for "now plus
    // the waiting period", which is the only moment the game saves.
    int64_t stored = encodeLocalTime(localTicks, world().platform().now().offsetTicks);
    NumberTextBuffer buf;
    auto& prefs = world().prefs();
    prefs.SetString(NextRewardTimePPK, decimalText(stored, buf));
    prefs.Save();
}

int DailyRewardManager::GetRandomReward() {
    // The upper bound is exclusive; at the largest int the top value is given up rather than
    // overflowing.
    int upper = maxRewardValue < INT_MAX ? maxRewardValue + 1 : maxRewardValue;
    return world().random().range(minRewardValue, upper) / 5 * 5;
}

void DailyRewardManager::Awake() { weave::Instance<DailyRewardManager>::claimOrDestroySelfLater(this); }

void DailyRewardManager::OnDestroy() { weave::Instance<DailyRewardManager>::release(this); }

int64_t DailyRewardManager::encodeLocalTime(int64_t localTicks, int64_t offsetTicks) {
    int64_t utc = localTicks - offsetTicks;
    if (utc < 0) utc += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalFlag);
}

bool DailyRewardManager::decodeStoredTime(int64_t stored, int64_t offsetTicks, int64_t& localTicks) {
    uint64_t bits = static_cast<uint64_t>(stored);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (bits & kLocalFlag) {
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        ticks += offsetTicks;
    }
    if (ticks < 0 || ticks > kMaxTicks) return false;
    localTicks = ticks;
    return true;
}

bool DailyRewardManager::parseStoredNumber(std::string_view text, int64_t& value) {
    size_t begin = 0, end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    size_t digits = begin;
    if (digits < end && (text[digits] == '+' || text[digits] == '-')) ++digits;
    if (digits == end) return false;
    for (size_t i = digits; i < end; ++i)
        if (!isDigit(text[i])) return false;
    // from_chars takes a minus sign but not a plus.
    const char* first = text.data() + (text[begin] == '+' ? begin + 1 : begin);
    const char* last = text.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc{} && ptr == last;
}

int64_t DailyRewardManager::localNow() {
    weave::LocalClock clock = world().platform().now();
    return clock.utcTicks + clock.offsetTicks;
}

int64_t DailyRewardManager::waitingPeriodTicks() const {
    return (int64_t{rewardHours} * 3600 + int64_t{rewardMinutes} * 60 + rewardSeconds) * kTicksPerSecond;
}

}  // namespace QuillonGames
