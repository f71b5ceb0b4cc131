#pragma once
// The two permanent upgrades, health level and healing level, and the vehicle values that
// follow from them. Levels live in the preference store; values are computed on each call.

#include <string>

namespace weave {
class PlayerPrefs;
}

// The operations are class-wide, as designed; each takes the preference store to read, which
// is the calling component's world's.
class DataController {
private:
    static inline const std::string Health_Level_PPK = "HEALTH_LEVEL_KEY";
    static inline const std::string Healing_Level_PPK = "HEALING_LEVEL_KEY";

public:
    /// Highest levels the upgrade screen sells.
    static constexpr int Max_Health_Level = 50;
    static constexpr int Max_Healing_Level = 50;

private:
    /// Full health at level 1.
    static constexpr int originalHealth = 30;
    /// End of the health scale; each level above 1 adds a fiftieth of the difference.
    static constexpr int maxHealth = 100;
    /// Healing per health pack at level 1.
    static constexpr int originalHealing = 5;
    static constexpr int maxHealing = 30;

public:
    DataController() = delete;

    /// The stored level; a missing key is stored as 1 and read as 1.
    static int Get_Health_Level(weave::PlayerPrefs& prefs);
    static int Get_Healing_Level(weave::PlayerPrefs& prefs);
    /// Full health of the vehicle at the current health level.
    static float Get_Health_Value(weave::PlayerPrefs& prefs);
    /// Health one health pack adds at the current healing level.
    static float Get_Healing_Value(weave::PlayerPrefs& prefs);
    /// Full health and healing per pack at a given level, as the current ones are computed.
    static float Health_Value_At(int level) { return ValueAt(level, originalHealth, maxHealth); }
    static float Healing_Value_At(int level) { return ValueAt(level, originalHealing, maxHealing); }
    static void Increase_Health_Level(weave::PlayerPrefs& prefs, int increaseAmount);
    static void Increase_Healing_Level(weave::PlayerPrefs& prefs, int increaseAmount);

private:
    static int GetLevel(weave::PlayerPrefs& prefs, const std::string& key);
    static float ValueAt(int level, int original, int max);
};
