#include "game/vehicles/DataController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/platform/PlayerPrefs.h"

namespace {
/// A stored level may hold anything: raising it stops at the ends of its range instead of wrapping.
int raised(int level, int amount) {
    const int64_t sum = int64_t{level} + amount;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
}  // namespace

int DataController::GetLevel(weave::PlayerPrefs& prefs, const std::string& key) {
    if (prefs.hasInt(key)) return prefs.GetInt(key);
    prefs.SetInt(key, 1);
    return 1;
}

// Added one step at a time in single precision: the published values carry that rounding
// (level 50 gives 98.60007 health, not 98.6). A stored level is never clamped, so a level of
// two billion must not take two billion additions: where the value grows within one power of
// two, each addition moves it by the same whole number of that range's spacing, and those
// additions are counted in one go, landing exactly where the one-by-one additions would.
float DataController::ValueAt(int level, int original, int max) {
    float value = static_cast<float>(original);
    if (level <= 1) return value;
    const float step = static_cast<float>(max - original) / 50.0f;
    int64_t left = int64_t{level} - 1;
    while (left > 0) {
        if (step > 0 && value >= 1.0f) {
            int exponent = 0;
            std::frexp(value, &exponent);  // value = f * 2^exponent, f in [0.5, 1)
            const double spacing = std::ldexp(1.0, exponent - 24);
            const auto k = static_cast<int64_t>(static_cast<double>(value) / spacing);  // in [2^23, 2^24)
            const double d = static_cast<double>(step) / spacing;  // exact: both are powers of two apart
            const double whole = std::floor(d);
            const bool tie = d - whole == 0.5;
            // A tie rounds to an even multiple: from an even one, the move is then fixed too.
            if (!tie || k % 2 == 0) {
                const auto w = static_cast<int64_t>(whole);
                const int64_t move = tie ? w + (w % 2) : w + (d - whole > 0.5 ? 1 : 0);
                if (move == 0) break;  // saturated: further additions change nothing
                // Every exact sum stays below the top of the range, so it rounds on this spacing.
                const int64_t count = std::min(left, ((int64_t{1} << 24) - 2 - k) / move);
                if (count > 0) {
                    value = static_cast<float>(static_cast<double>(k + count * move) * spacing);
                    left -= count;
                    continue;
                }
            }
        }
        const float next = value + step;
        if (next == value) break;
        value = next;
        --left;
    }
    return value;
}

int DataController::Get_Health_Level(weave::PlayerPrefs& prefs) { return GetLevel(prefs, Health_Level_PPK); }
int DataController::Get_Healing_Level(weave::PlayerPrefs& prefs) {
    return GetLevel(prefs, Healing_Level_PPK);
}

float DataController::Get_Health_Value(weave::PlayerPrefs& prefs) {
    return ValueAt(Get_Health_Level(prefs), originalHealth, maxHealth);
}

float DataController::Get_Healing_Value(weave::PlayerPrefs& prefs) {
    return ValueAt(Get_Healing_Level(prefs), originalHealing, maxHealing);
}

void DataController::Increase_Health_Level(weave::PlayerPrefs& prefs, int increaseAmount) {
    prefs.SetInt(Health_Level_PPK, raised(Get_Health_Level(prefs), increaseAmount));
}

void DataController::Increase_Healing_Level(weave::PlayerPrefs& prefs, int increaseAmount) {
    prefs.SetInt(Healing_Level_PPK, raised(Get_Healing_Level(prefs), increaseAmount));
}
