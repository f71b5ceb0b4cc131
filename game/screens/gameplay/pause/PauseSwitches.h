#pragma once
// The switches on the pause panel: sound, music, vibration and reduce motion, each a pair of
// buttons of which exactly one shows, following the stored switch every frame (the vibration
// pair neither where nothing can vibrate). The component sits on the canvas root.

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"

struct GameplayCanvas;

namespace weave {
class SceneObject;
class Transform;
}  // namespace weave

class PauseSwitches : public weave::ComponentOf<PauseSwitches> {
public:
    weave::Link<weave::SceneObject> soundOnBtn{this}, soundOffBtn{this};
    weave::Link<weave::SceneObject> musicOnBtn{this}, musicOffBtn{this};
    weave::Link<weave::SceneObject> vibrationOnBtn{this}, vibrationOffBtn{this};
    /// On: full motion (reduce motion off); off: reduced.
    weave::Link<weave::SceneObject> motionOnBtn{this}, motionOffBtn{this};

    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    void ToggleReduceMotion();

    void Update() override;
};

/// The row of switches on the pause panel `panel`, under its resume button.
void layOutPauseSwitches(GameplayCanvas& s, weave::Transform& panel);
