// Every key the game keeps in the preference store, with the JSON type it is saved as,
// written as literals: a player's saved game must read back after any change to the code,
// so these fail when a key is renamed or its type changes. Each row stores its key through
// the service that owns it and reads the saved file back.

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "game/records/CoinManager.h"
#include "game/records/DailyRewardManager.h"
#include "game/records/ScoreManager.h"
#include "game/screens/character/CharacterInfo.h"
#include "game/screens/character/CharacterManager.h"
#include "game/services/SoundManager.h"
#include "game/vehicles/DataController.h"
#include "tests/game/GameFixture.h"

using QuillonGames::CoinManager;
using QuillonGames::DailyRewardManager;
using QuillonGames::ScoreManager;
using QuillonGames::SoundManager;

namespace {

enum class Stored { Integer, Text };

struct KeyCase {
    const char* key;
    Stored type;
    std::function<void(weave::World&)> store;
};

CharacterInfo* character(const std::string& name) {
    for (weave::SceneObject* c : CharacterManager::Instance()->characters)
        if (c->name() == name) return c->getComponent<CharacterInfo>();
    return nullptr;
}

const KeyCase kKeys[] = {
    {"HEALTH_LEVEL_KEY", Stored::Integer,
     [](weave::World& world) { DataController::Increase_Health_Level(world.prefs(), 1); }},
    {"HEALING_LEVEL_KEY", Stored::Integer,
     [](weave::World& world) { DataController::Increase_Healing_Level(world.prefs(), 1); }},
    {"QUILLON_CURRENT_CHARACTER", Stored::Integer,
     [](weave::World&) { CharacterManager::Instance()->SelectedIndex(2); }},
    {"ROADSTER", Stored::Integer,
     [](weave::World&) {
         CoinManager::Instance()->AddCoins(1000);
         character("ROADSTER")->Unlock();
     }},
    {"QUILLON_COINS", Stored::Integer, [](weave::World&) { CoinManager::Instance()->AddCoins(10); }},
    {"BESTSCORE", Stored::Integer, [](weave::World&) { ScoreManager::Instance()->AddScore(3); }},
    {"QUILLONGAMES_DAILY_REWARD_TIME", Stored::Text,
     [](weave::World&) { DailyRewardManager::Instance()->ResetNextRewardTime(); }},
    {"MutePreference", Stored::Integer, [](weave::World&) { SoundManager::Instance()->ToggleMute(); }},
    {"MusicPreference", Stored::Integer, [](weave::World&) { SoundManager::Instance()->ToggleMusic(); }},
};

class StoredKeysTest : public GameFixture {
protected:
    nlohmann::json savedFile() {
        world.prefs().Save();
        std::ifstream in(std::filesystem::path(platform().persistentDataPath()) / "prefs.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(StoredKeysTest, EachServiceSavesItsKeyWithItsType) {
    startGameplay();
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.key);
        world.prefs().deleteAll();
        c.store(world);
        const nlohmann::json saved = savedFile();
        ASSERT_TRUE(saved.is_object()) << "prefs.json is no JSON object";
        if (!saved.contains(c.key)) {
            ADD_FAILURE() << "not saved; the file holds " << saved.dump();
            continue;
        }
        if (c.type == Stored::Integer)
            EXPECT_TRUE(saved[c.key].is_number_integer()) << saved[c.key].dump();
        else
            EXPECT_TRUE(saved[c.key].is_string()) << saved[c.key].dump();
    }
}

}  // namespace
