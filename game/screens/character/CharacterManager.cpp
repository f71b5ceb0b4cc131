/*
 * Reads and writes the stored selection straight through the preferences, keeping no copy of it,
 * and clamps indices to the roster; a selection is stored exactly as given.
 */
#include "game/screens/character/CharacterManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

void CharacterManager::Awake() {
    // A later copy (the scene loaded again) removes itself; the first roster stays.
    weave::Instance<CharacterManager>::claimOrDestroySelf(this);
}

void CharacterManager::OnDestroy() { weave::Instance<CharacterManager>::release(this); }

int CharacterManager::SelectedIndex() const { return world().prefs().GetInt(Selected_Character_Key, 0); }

void CharacterManager::SelectedIndex(int value) {
    weave::PlayerPrefs& prefs = world().prefs();
    prefs.SetInt(Selected_Character_Key, value);
    prefs.Save();
}

int CharacterManager::ClampedIndex(int index) const {
    // With no characters the upper bound would be -1, below the lower one, which std::clamp does
    // not allow.
    if (characters.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(characters.size()) - 1);
}
