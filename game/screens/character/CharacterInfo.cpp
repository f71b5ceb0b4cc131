#include "game/screens/character/CharacterInfo.h"

#include <cctype>

#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/records/CoinManager.h"

void CharacterInfo::Awake() {
    for (char& c : characterName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool CharacterInfo::IsUnlocked() const {
    if (isFree) return true;
    return world().prefs().GetInt(characterName, 0) == 1;
}

bool CharacterInfo::Unlock() {
    if (isFree) return true;
    weave::PlayerPrefs& prefs = world().prefs();
    if (prefs.GetInt(characterName, 0) == 1) return true;
    auto* coins = QuillonGames::CoinManager::Instance();
    if (!coins || coins->Coins() < characterPrice) return false;
    // The flag reaches the disk in a save of its own before the coins are taken: cut off in
    // between, the player keeps both the car and the coins, never loses coins for nothing.
    prefs.SetInt(characterName, 1);
    prefs.Save();
    coins->RemoveCoins(characterPrice);
    prefs.Save();  // the price paid reaches the disk too
    return true;
}
