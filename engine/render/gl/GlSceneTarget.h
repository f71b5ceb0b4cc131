#pragma once
// Where the 3D pass draws: a multisampled framebuffer of our own, resolved into the
// window's framebuffer before the UI goes on top, so that low-poly edges are smooth
// whatever the window was created with. When the window's framebuffer is multisampled
// already, or the driver refuses ours, the scene draws straight into the window's.

#include <GLES3/gl3.h>

namespace weave {

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    /// Binds the target for a frame of this size, remaking it when the size changed.
    void bind(int width, int height);
    /// Copies the drawn scene into the window's framebuffer and leaves that bound.
    void resolve();
    /// Samples per pixel of the scene; 0 when drawing straight into the window.
    int samples() const { return framebuffer_ ? samples_ : 0; }

private:
    void create(int width, int height);
    void destroy();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    /// Decided once: the window's own framebuffer is multisampled, or ours failed.
    bool direct_ = false;
    bool decided_ = false;
};

}  // namespace weave
