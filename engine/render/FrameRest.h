#pragma once
// Whether a frame is drawn. The world's frame runs at the display's rate whatever this says,
// so every timer, routine and countdown keeps its timing exactly: only the drawing rests.
//
// A frame is drawn when what it would show differs from what the screen shows (the
// FrameSignature of the view and of everything the passes would send), and whenever the
// backend needs the picture (a screenshot, a window uncovered): a menu that nothing moves on
// draws nothing until an input, a timer or an animation changes it. While the view holds
// still, what moves on screen (a tween, a turning car, a countdown) is drawn at most
// `stillRate` times a second; a moving view (a run) draws every frame.

#include <cstdint>

namespace weave {

class FrameRest {
public:
    /// Off: every frame is drawn, as before.
    bool enabled = true;
    /// Drawn frames per second at most while the view holds still.
    float stillRate = 30;

    /// The next frame is drawn whatever it shows.
    void invalidate() { invalid_ = true; }
    /// Decides for one frame: `view` fingerprints the camera and the buffers' sizes, `content`
    /// everything drawn; `now` is real time in seconds. True: draw it (it counts as drawn).
    bool shouldDraw(uint64_t view, uint64_t content, double now);
    /// Whether the next frame is to be drawn whatever it shows.
    bool invalid() const { return invalid_; }
    /// Whether the last frame decided was drawn.
    bool drewLast() const { return drewLast_; }

private:
    bool invalid_ = true;
    bool drewLast_ = false;
    uint64_t view_ = 0, content_ = 0;
    double drawnAt_ = 0;
};

}  // namespace weave
