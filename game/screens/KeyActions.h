#pragma once
// What the system keys do in each screen, for every backend: Escape on a desktop and a
// phone's back gesture are one "back", P toggles the pause, and a game that loses the
// player's attention (focus lost, window minimised, page hidden) pauses its run.
//
// Back: the character and upgrade screens go back through their own back button; a run in
// play pauses, and a paused one resumes; the menus close an open settings group, and
// otherwise leave the game. The revive offer ignores it.

namespace weave {
class World;
}

enum class BackResult {
    /// The game acted on it.
    Handled,
    /// Nothing to do here.
    Ignored,
    /// The game should close (desktop) or let the page go back (browser).
    Leave,
};

BackResult pressBack(weave::World& world);
/// Pauses a run in play, or resumes a paused one.
void togglePause(weave::World& world);
/// Pauses a run in play; nothing otherwise.
void pauseRun(weave::World& world);
