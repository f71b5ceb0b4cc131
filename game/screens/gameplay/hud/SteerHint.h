#pragma once
// The first-run hint: until the player has steered both ways once, every run shows how to
// steer, and the hint goes the moment the player steers. Once both ways were steered it is
// stored under the game's own key and never shown again.

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"

struct GameplayCanvas;

namespace weave {
class SceneObject;
class Transform;
class World;
}  // namespace weave

class SteerHint : public weave::ComponentOf<SteerHint> {
public:
    /// Set to 1 once the player has steered both ways.
    static constexpr const char* kPrefKey = "WEAVE_STEER_HINT_DONE";

    /// The hint's panel; shown and hidden from here. This component sits elsewhere, on an
    /// object that stays active.
    weave::Link<weave::SceneObject> hint{this};
    /// The line about the keys, shown only where keys steer.
    weave::Link<weave::SceneObject> keysLine{this};

    /// The sides steered so far under this world, which lives as long as the game: a run
    /// that saw only one still shows the hint next. The world keeps them (World::keep).
    struct SteeredSides {
        bool left = false;
        bool right = false;
    };
    /// Whether the player has steered that way under `world` (or ever, once done).
    static bool steeredLeft(weave::World& world);
    static bool steeredRight(weave::World& world);

    void Start() override;
    void Update() override;

private:
    /// The side the player steers to in this frame: -1, +1, or 0 for none.
    int steeringSide() const;

    /// Gone for the rest of this run once the player steered.
    bool steeredThisRun_ = false;
    /// The stored flag, read once; nothing else writes it during a run.
    bool done_ = false;
};

/// The hint over the heads-up display `hud`; the component sits on the canvas root.
void layOutSteerHint(GameplayCanvas& s, weave::Transform& hud);
