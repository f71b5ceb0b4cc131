#pragma once
// Where the 3D pass draws: a framebuffer of our own at the scene's size (RenderScale), with
// the samples asked for, then resolved and scaled up into the window's framebuffer before
// the UI goes on top at the window's full size. A scene at the window's size without samples
// draws straight into the window; so does any scene when the window's framebuffer is
// multisampled already (it cannot take a scaled copy) or the driver refuses ours.

#include <GLES3/gl3.h>

namespace weave {

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    /// Binds the target for a scene of `width` × `height` in a window framebuffer of
    /// `windowWidth` × `windowHeight`, remaking it when anything changed. The scene's size
    /// becomes the window's when only that can be drawn.
    void bind(int& width, int& height, int windowWidth, int windowHeight, int samples);
    /// Copies the drawn scene into the window's framebuffer and leaves that bound.
    void resolve();

private:
    void create();
    void destroy();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    /// The one-sample copy a multisampled scene is resolved into before it is scaled.
    GLuint resolveFramebuffer_ = 0, resolveColor_ = 0;
    int width_ = 0, height_ = 0, windowWidth_ = 0, windowHeight_ = 0, samples_ = 0, maxSamples_ = 0;
    /// Whether this frame draws straight into the window.
    bool direct_ = false;
    /// Decided once: the window's own framebuffer is multisampled, or ours failed.
    bool windowOnly_ = false;
    bool decided_ = false;
};

}  // namespace weave
