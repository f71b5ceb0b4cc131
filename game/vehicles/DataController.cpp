#include "game/vehicles/DataController.h"

#include <climits>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

namespace {
weave::PlayerPrefs& prefs() { return weave::World::classWidePrefs(); }

/// A stored level may hold anything: raising it stops at the ends of its range instead of wrapping.
int raised(int level, int amount) {
    const int64_t sum = int64_t{level} + amount;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
}  // namespace

int DataController::GetLevel(const std::string& key) {
    if (prefs().hasInt(key)) return prefs().GetInt(key);
    prefs().SetInt(key, 1);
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

int DataController::Get_Health_Level() { return GetLevel(Health_Level_PPK); }
int DataController::Get_Healing_Level() { return GetLevel(Healing_Level_PPK); }

float DataController::Get_Health_Value() { return ValueAt(Get_Health_Level(), originalHealth, maxHealth); }

float DataController::Get_Healing_Value() {
    return ValueAt(Get_Healing_Level(), originalHealing, maxHealing);
}

void DataController::Increase_Health_Level(int increaseAmount) {
    prefs().SetInt(Health_Level_PPK, raised(Get_Health_Level(), increaseAmount));
}

void DataController::Increase_Healing_Level(int increaseAmount) {
    prefs().SetInt(Healing_Level_PPK, raised(Get_Healing_Level(), increaseAmount));
}
