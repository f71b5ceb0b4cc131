#pragma once
// One character of the roster: its name (also its unlock key), price, free flag and the
// two trail anchors. The look is the mesh and renderer on the same scene object.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Transform.h"

class CharacterInfo : public weave::ComponentOf<CharacterInfo> {
public:
    /// Roster index; the selection screen sets it on each clone.
    int characterSequenceNumber = 0;
    /// Upper-cased on creation; the preference key of the unlock flag.
    std::string characterName;
    /// Coins needed to unlock.
    int characterPrice = 0;
    bool isFree = false;
    /// Their local positions are where the vehicle's two light trails start.
    weave::Linked<weave::Transform*> leftTrail{this};
    weave::Linked<weave::Transform*> rightTrail{this};

    bool IsUnlocked() const;
    /// True when the character is (now) unlocked; charges the price once.
    bool Unlock();

    void Awake() override;
};
