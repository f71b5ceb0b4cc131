#pragma once
// How many pixels the 3D scene is drawn with, and with how many samples: the resolution
// governor. A phone's framebuffer follows its device pixel ratio (3 on many), and the scene's
// cost grows with the square of it; the UI and text are drawn afterwards at the framebuffer's
// full size, so they stay crisp whatever this decides.
//
// Adaptive (the default): the scene starts at two pixels per CSS pixel (the device's own
// where it has fewer), with 4 samples where its buffer is small enough for them to be cheap,
// and is scaled into the framebuffer (an edge filter smooths it where it has no samples).
// Each second of drawn frames is judged against the target frame rate, by the mean of its
// frames without the longest tenth: a shared machine's or a browser's odd long frame (a
// collection, another task, a late compositor) is not what drawing costs, and judged by the
// plain mean such frames alone would walk the scale down to its floor.
//   - slow (under about 28 frames a second, where "a sharp 30" is lost) two seconds running,
//     or far too slow (under 20 a second) once: the samples go first, then the ratio steps
//     down by a tenth a side (by up to 0.6 at once while frames run half as long again as
//     the floor allows), to `minRatio` (below one pixel per CSS pixel on a slow device);
//   - holding the target, or with room to spare above the floor (40 a second for 30): after
//     `upAfter` seconds the ratio steps up a tenth a side, to the device's own, and then the
//     samples come back;
//   - in between: nothing changes.
// A step up that loses the target it held, or the floor, is taken back at once, and that
// level is not tried again for `retryAfter` seconds. Never more than one change a second, so
// nothing flickers.
//
// Full: the scene at the framebuffer's own size with 4 samples, as the game once drew; fixed:
// `fixedRatio` and `fixedSamples` whatever the frames do. Both for comparing figures.

#include <array>
#include <cstdint>

namespace weave {

class RenderScale {
public:
    enum class Mode : uint8_t { adaptive, full, fixed };

    Mode mode = Mode::adaptive;
    float fixedRatio = 1;
    int fixedSamples = 0;
    /// Scene pixels per CSS pixel at the start, and at least however long frames run.
    float startRatio = 2;
    float minRatio = 0.7f;
    /// Frames per second below which a frame is too slow, whatever the target.
    float floorFps = 30;
    /// Seconds holding the target before a step up; before a level that lost it is retried.
    float upAfter = 2;
    float retryAfter = 20;

    /// Framebuffer pixels per CSS pixel (the device pixel ratio; 1 for a desktop window).
    void setPixelRatio(float ratio);
    /// One drawn frame's real time, against the frame rate the game asks for (60 when none).
    void frame(float realDt, int targetFps);

    /// Scene pixels per CSS pixel now.
    float ratio() const;
    /// The scene's size for a framebuffer of this size: a share of it, each side at least 1.
    void sceneSize(int framebufferWidth, int framebufferHeight, int& width, int& height) const;
    /// Samples per pixel for the scene in a framebuffer of this size (0: the edge filter).
    int samples(int framebufferWidth, int framebufferHeight) const;

private:
    /// A level of the ladder: the ratio and whether the scene is multisampled.
    struct Level {
        float ratio = 1;
        bool sampled = true;
        bool operator==(const Level&) const = default;
    };
    /// `tooLong`: the frames' time over the floor's.
    Level down(Level level, float tooLong) const;
    Level up(Level level) const;
    float maxRatio() const { return pixelRatio_; }

    float pixelRatio_ = 1;
    Level level_;
    bool started_ = false;
    /// The frames being judged: their times (the first ones of a window longer than this
    /// holds), their sum and count.
    std::array<float, 160> windowDts_{};
    float windowTime_ = 0;
    int windowFrames_ = 0;
    /// Whether the last second judged was slow.
    bool wasSlow_ = false;
    /// Seconds the frames have held the target since the last change.
    float goodTime_ = 0;
    /// Whether the last change was a step up, and whether the level it left held the target.
    bool cameUp_ = false;
    bool cameHolding_ = false;
    Level cameFrom_;
    /// A level that lost the target, and the seconds until it may be tried again.
    Level tooSlow_;
    float tooSlowFor_ = 0;
};

}  // namespace weave
