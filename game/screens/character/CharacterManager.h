#pragma once
// The roster of characters and the stored selection. One per app, kept across scene
// loads; the characters are its scene object's children, so they survive with it.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"

class CharacterManager : public weave::ComponentOf<CharacterManager> {
public:
    static CharacterManager* Instance() { return weave::Instance<CharacterManager>::get(); }

    static inline const std::string Selected_Character_Key = "QUILLON_CURRENT_CHARACTER";

    /// The roster in order; the position is the character's roster index.
    weave::Linked<std::vector<weave::SceneObject*>> characters{this};

    /// The stored selection, returned without a range check (0 when absent).
    int SelectedIndex() const;
    /// Stores the selection and flushes the preference store at once.
    void SelectedIndex(int value);
    /// `index` clamped to the roster, as every reader of `characters` must use it.
    int ClampedIndex(int index) const;

    void Awake() override;
    void OnDestroy() override;
};
