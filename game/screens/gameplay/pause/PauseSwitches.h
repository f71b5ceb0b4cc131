#pragma once
// The switches on the pause panel: sound, music, vibration and reduce motion, each a pair of
// buttons of which exactly one shows, following the stored switch every frame (the vibration
// pair neither where nothing can vibrate). The component sits on the canvas root.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

struct GameplayCanvas;

namespace weave {
class SceneObject;
class Transform;
}  // namespace weave

class PauseSwitches : public weave::ComponentOf<PauseSwitches> {
public:
    weave::Ref<weave::SceneObject> soundOnBtn, soundOffBtn;
    weave::Ref<weave::SceneObject> musicOnBtn, musicOffBtn;
    weave::Ref<weave::SceneObject> vibrationOnBtn, vibrationOffBtn;
    /// On: full motion (reduce motion off); off: reduced.
    weave::Ref<weave::SceneObject> motionOnBtn, motionOffBtn;

    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    void ToggleReduceMotion();

    void Update() override;
    void remap(const weave::CloneMap& map) override;
};

/// The row of switches on the pause panel `panel`, under its resume button.
void layOutPauseSwitches(GameplayCanvas& s, weave::Transform& panel);
