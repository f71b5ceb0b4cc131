#include "game/vehicles/DataController.h"

#include <climits>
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
// (level 50 gives 98.60007 health, not 98.6). A stored level is never clamped.
float DataController::ValueAt(int level, int original, int max) {
    float value = static_cast<float>(original);
    if (level <= 1) return value;
    const float step = static_cast<float>(max - original) / 50.0f;
    for (int i = 1; i < level; ++i) {
        const float next = value + step;
        if (next == value) break;  // saturated: further additions change nothing
        value = next;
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
