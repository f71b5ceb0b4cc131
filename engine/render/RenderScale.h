#pragma once
// How many pixels the 3D scene is drawn with. A phone's framebuffer follows its device pixel
// ratio (3 on many), and the scene's cost grows with the square of it; the UI and text are
// drawn afterwards at the framebuffer's full size, so they stay crisp whatever this decides.
//
// Adaptive (the default): the scene has at most `maxRatio` pixels per CSS pixel and is scaled
// up into the framebuffer. While frames run longer than the target frame rate allows, the
// ratio steps down towards `minRatio`; after a while at the target it steps back up, but not
// soon again to a ratio that was already too slow. Multisampling is chosen by the buffer's
// size at the largest ratio (4 samples on small buffers, none on big ones, whose pixels are
// small enough without), once per display size, so that stepping down never makes a frame
// dearer.
//
// Full: the scene at the framebuffer's own size with 4 samples, as the game drew before; for
// comparing figures.

#include <cstdint>

namespace weave {

class RenderScale {
public:
    enum class Mode : uint8_t { adaptive, full };

    Mode mode = Mode::adaptive;
    /// Scene pixels per CSS pixel at most, and at least however long frames run.
    float maxRatio = 2;
    float minRatio = 1;

    /// Framebuffer pixels per CSS pixel (the device pixel ratio; 1 for a desktop window).
    void setPixelRatio(float ratio);
    /// One frame's real time, against the frame rate the game asks for (60 when it asks none).
    void frame(float realDt, int targetFps);

    /// Scene pixels per CSS pixel now.
    float ratio() const;
    /// The scene's size for a framebuffer of this size: a share of it, each side at least 1.
    void sceneSize(int framebufferWidth, int framebufferHeight, int& width, int& height) const;
    /// Samples per pixel for the scene in a framebuffer of this size.
    int samples(int framebufferWidth, int framebufferHeight) const;

private:
    float pixelRatio_ = 1;
    /// The adaptive ratio, from maxRatio down.
    float ratio_ = 2;
    bool started_ = false;
    /// The frames being measured.
    float windowTime_ = 0;
    int windowFrames_ = 0;
    /// Seconds the frames have held the target since the last change.
    float goodTime_ = 0;
    /// The last ratio found too slow; 0 when none.
    float tooSlow_ = 0;
};

}  // namespace weave
