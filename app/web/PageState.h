#pragma once
// What the page can read of the game, on `window.weave`, for the browser test and for anyone
// looking at the console: refreshed after every frame.
//
//   frames, time        frames run and seconds of game time
//   drawn               frames drawn (a frame that would show nothing new is not)
//   sceneRatio          the scene's pixels per CSS pixel, and its samples (RenderScale)
//   sceneSamples
//   scene, state        the loaded scene and the run's state ("Prepare", "Playing", ...)
//   score, best, coins  the run's score, the best score and the coin balance
//   yaw, x              the vehicle's heading in degrees (negative: left) and its sideways
//                       position in world units
//   held, pointerX/Y    the primary pointer as the game sees it: held, and where (0..1 of the
//                       screen from the bottom-left)
//   paused              the game's time stands still (the pause panel shows)
//   buttonRect(name)    where a visible button of that name is, in CSS pixels from the
//                       canvas's top-left ({x, y, width, height}), or null

namespace weave {
class World;
class WebBackend;
}  // namespace weave

class PageState {
public:
    PageState(weave::World& world, weave::WebBackend& backend);
    /// Writes the current state to window.weave.
    void publish();

    /// The CSS rectangle of the visible button named `name`; false when there is none.
    bool buttonRect(const char* name, float out[4]) const;

private:
    weave::World& world_;
    weave::WebBackend& backend_;
};
