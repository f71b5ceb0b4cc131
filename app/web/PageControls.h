#pragma once
// The page's controls of a phone app, on the game's side: the back gesture does what Escape
// does on a desktop (leaving the page only from the menus), a hidden page pauses the run so
// that the pause panel greets the player coming back, and the screen is held awake while a
// run is in play (not paused, not hidden).

namespace weave {
class World;
class WebBackend;
}  // namespace weave

class PageControls {
public:
    PageControls(weave::World& world, weave::WebBackend& backend);
    /// After every frame: the wake lock follows the run.
    void afterFrame();
    /// One back gesture; true when the page should go back (leave the game).
    bool back();

private:
    weave::World& world_;
    bool awake_ = false;
};
