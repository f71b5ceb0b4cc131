#pragma once
// Pausing a run: the world's game time stands still (routines, physics and the score with
// it), the music pauses where it is, and the panel offers to resume. Real time goes on, so
// the ads' countdowns and the gift clock keep theirs. Only a run in play can pause; any
// change of state resumes first, so a pause never freezes the next state.
//
// The component sits on the canvas root; its button is on the heads-up display and its
// panel over it (PauseLayout.cpp). Back, P and a game that loses the player's attention
// reach it through the functions at the end.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"
#include "game/gameflow/GameState.h"

struct GameplayCanvas;

namespace weave {
class SceneObject;
class Transform;
class World;
}  // namespace weave

class Pause : public weave::ComponentOf<Pause> {
public:
    /// Raised with true when the game pauses and false when it resumes.
    static inline weave::ClassWideEvent<bool> PauseChanged;

    /// On the heads-up display, shown only while playing and not paused; in a replay it is
    /// there but unseen.
    weave::Link<weave::SceneObject> pauseBtn{this};
    /// The pause panel with its resume button.
    weave::Link<weave::SceneObject> pauseUI{this};
    weave::Link<weave::SceneObject> resumeBtn{this};

    /// Pauses a run in progress; does nothing in any other state or when already paused.
    void PauseBtn();
    void ResumeBtn();
    bool IsPaused() const { return paused_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void followState(GameState state);
    void setPaused(bool paused);
    void drawButtonOrNot();

    bool paused_ = false;
    bool pausedMusic_ = false;
};

/// The pause button on the heads-up display `hud`, and the component on the canvas root.
Pause& layOutPauseButton(GameplayCanvas& s, weave::Transform& hud);
/// The dimmed pause panel with its resume button, over the heads-up display.
void layOutPausePanel(GameplayCanvas& s, Pause& pause);

/// The scene's pause, if it has one.
Pause* scenePause(weave::World& world);
/// Pauses a run in play, or resumes a paused one, as a tap on the button would.
void togglePause(weave::World& world);
/// Pauses a run in play; nothing otherwise.
void pauseRun(weave::World& world);
