#pragma once
// A near miss felt: "CLOSE!" with the run's count rises beside the car just passed, a
// streak adds "×2", "×3" … under it, and a soft whoosh plays; a hit ends it early. The texts stand in the 3D
// scene, so they sit beside the car on any screen shape.

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/services/Sound.h"

namespace weave {
class Label3D;
class SceneObject;
}  // namespace weave

struct GameplayCanvas;

class NearMissPopup : public weave::ComponentOf<NearMissPopup> {
public:
    /// The texts' root, moved to each near miss; hidden between them.
    weave::Link<weave::SceneObject> popup{this};
    weave::Link<weave::Label3D> closeTxt{this};
    weave::Link<weave::Label3D> streakTxt{this};
    QuillonGames::Sound whoosh;
    /// Seconds of game time the texts show; world units they rise meanwhile.
    float showSeconds = 0.9f;
    float rise = 2.5f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void show(int count, int streak, weave::Vec3 where);

    weave::Vec3 from_;
    float shown_ = -1;
    /// The vehicle's health as the text came: less is a hit.
    float healthAtShow_ = 0;
};

/// The tally of the run and its near-miss popup, in the gameplay scene.
void layOutNearMiss(GameplayCanvas& s);
