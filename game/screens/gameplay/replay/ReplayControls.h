#pragma once
// The last run's replay on the game-over screen: the Replay button plays the run again from
// its start in this scene, at 1× with a 2× switch and a close button, while a strip shows
// that it is a replay and how far it has come. The player's own pointer does not reach the
// run (the engine holds it apart): this component takes its taps for its own two buttons,
// which the run's recorded pointer never presses.
// Closing runs the rest at once, so the replay ends where the run ended, on its game-over
// screen.

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"

namespace weave {
class Image;
class Label;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace weave

struct GameplayCanvas;

class ReplayControls : public weave::ComponentOf<ReplayControls> {
public:
    /// On the game-over screen; shown when the run just ended can be replayed.
    weave::Link<weave::SceneObject> replayBtn{this};
    /// The strip shown while a replay plays.
    weave::Link<weave::SceneObject> replayUI{this};
    weave::Link<weave::RectTransform> speedBtn{this};
    weave::Link<weave::Label> speedTxt{this};
    weave::Link<weave::Image> speedImg{this};
    weave::Link<weave::RectTransform> closeBtn{this};
    weave::Link<weave::Image> progressImg{this};

    void ReplayBtn();
    /// Switches between 1× and 2×.
    void ReplaySpeedBtn();
    /// Runs the rest at once, to the run's game-over screen.
    void ReplayCloseBtn();

    void Update() override;

private:
    void takeTaps();
    void showSpeed();
    bool speedShown_ = false;
};

/// The Replay button in the menu's feature row, and the strip over the heads-up display.
void layOutReplay(GameplayCanvas& s, weave::Transform& menu);
