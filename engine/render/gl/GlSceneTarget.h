#pragma once
// Where the 3D pass draws, and how it reaches the window before the UI goes on top at the
// window's full size.
//
// The scene is drawn into a framebuffer of our own at its own size (RenderScale). Without
// samples its colour is a texture, smoothed by an edge filter at the scene's own size (where
// the filter costs least) into a second one; with samples it is resolved, at its own size,
// into a texture. One full-screen triangle then brings that texture into the window, scaled
// by the texture unit's bilinear filter: no scaled framebuffer blit (slow in software
// renderers, a full-screen copy of its own). A scene at the window's own size is filtered
// straight into it, or resolved straight into it: its samples then take the window's format
// (the page's canvas has no alpha), unless the driver refuses that resolve. Everything draws
// straight into the window when the window's framebuffer is multisampled already (it takes no
// resolve) or the driver refuses ours.

#include <GLES3/gl3.h>

#include <string>

#include "engine/render/gl/GlProgram.h"

namespace weave {

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    /// Builds the program that brings the scene into the window.
    bool init(std::string& error);
    /// Binds the target for a scene of `width` × `height` in a window framebuffer of
    /// `windowWidth` × `windowHeight`, remaking it when anything changed. The scene's size
    /// becomes the window's when only that can be drawn.
    void bind(int& width, int& height, int windowWidth, int windowHeight, int samples);
    /// Brings the drawn scene into the window's framebuffer and leaves that bound; returns
    /// the draw calls it took.
    int resolve();
    /// Whether what bind() bound has a depth buffer (ours always; a window may not).
    bool hasDepth() const { return !direct_ || windowHasDepth_; }

private:
    void create();
    /// One triangle over a `width` × `height` target (0: the window) from `source`.
    void present(GLuint source, GLuint into, int width, int height, bool filter);
    void destroy();

    GlProgram present_, edges_;
    GLint texelUniform_ = -1, lastUniform_ = -1;
    GLuint vao_ = 0;
    /// What the scene draws into: multisampled renderbuffers, or the texture itself.
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    /// The texture the window is drawn from, and the framebuffer a multisampled scene
    /// resolves into (none without samples: the scene draws into the texture).
    GLuint texture_ = 0, textureFramebuffer_ = 0;
    /// The edge-filtered copy of a scene without samples, before it is scaled.
    GLuint filtered_ = 0, filteredFramebuffer_ = 0;
    int width_ = 0, height_ = 0, windowWidth_ = 0, windowHeight_ = 0, samples_ = 0, maxSamples_ = 0;
    /// Whether this frame draws straight into the window.
    bool direct_ = false;
    /// Decided once: the window's own framebuffer is multisampled, or ours failed.
    bool windowOnly_ = false;
    /// Whether a multisampled scene at the window's size may resolve straight into it, and
    /// the format its samples then take (the window's).
    bool windowResolves() const;
    bool windowTakesResolve_ = false;
    GLenum windowFormat_ = GL_RGBA8;
    bool windowHasDepth_ = false;
    bool decided_ = false;
};

}  // namespace weave
