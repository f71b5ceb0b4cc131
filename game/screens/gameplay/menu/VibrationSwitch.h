#pragma once
// The vibration switch pair beside the sound and music switches: exactly one shows every
// frame, following the stored switch (Vibration.h), and neither where nothing can vibrate.
// The component sits on the canvas root, so the pair is right whenever the menu shows.

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

struct GameplayCanvas;

namespace weave {
class SceneObject;
class Transform;
}  // namespace weave

class VibrationSwitch : public weave::ComponentOf<VibrationSwitch> {
public:
    weave::Link<weave::SceneObject> vibrationOnBtn{this};
    weave::Link<weave::SceneObject> vibrationOffBtn{this};

    void ToggleVibration();

    void Update() override;
};

/// The pair in the settings group, in the slot at `offset` of its centre.
void layOutVibrationSwitch(GameplayCanvas& s, weave::Transform& settingsGroup, weave::Vec2 offset);
