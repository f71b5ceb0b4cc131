/*
 * Chooses each frame between drawing straight into the window and drawing into renderbuffers that
 * are copied there afterwards. bind() makes that choice and remakes the buffers when a size or the
 * sample count changes; resolve() must follow the scene's draws and relies on the sizes bind()
 * stored. Once the window turns out to be multisampled or the driver refuses the buffers,
 * `windowOnly_` stays set and every later frame goes direct.
 */
#include "engine/render/gl/GlSceneTarget.h"

#include <algorithm>

namespace weave {

GlSceneTarget::~GlSceneTarget() { destroy(); }

// `width` and `height` are in-out: callers must use the values left in them for the projection.
void GlSceneTarget::bind(int& width, int& height, int windowWidth, int windowHeight, int samples) {
    if (!decided_) {
        decided_ = true;
        // GL_SAMPLES describes the bound framebuffer, so the window's has to be bound before
        // asking.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint windowSamples = 0;
        glGetIntegerv(GL_SAMPLES, &windowSamples);
        windowOnly_ = windowSamples > 0;
        // A round trip to the driver (to JavaScript on the web): asked once, not per frame.
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        maxSamples_ = maxSamples;
    }
    // Asking for more samples than the driver allows would make the storage call fail, so 8
    // becomes 4 where 4 is the limit.
    samples = std::clamp(samples, 0, maxSamples_);
    bool scaled = width != windowWidth || height != windowHeight;
    if (windowOnly_) {
        width = windowWidth;
        height = windowHeight;
    }
    // A 1920 × 1080 scene in a window of that size with 0 samples is direct; 4 samples or a 1280 ×
    // 720 scene needs the buffers.
    direct_ = windowOnly_ || (!scaled && samples == 0);
    if (direct_ && framebuffer_) destroy();  // no memory kept for a target no longer drawn into
    // The window's size counts too: it decides whether create() needs the second, one-sample
    // framebuffer.
    if (!direct_ && (!framebuffer_ || width != width_ || height != height_ || windowWidth != windowWidth_ ||
                     windowHeight != windowHeight_ || samples != samples_)) {
        width_ = width;
        height_ = height;
        windowWidth_ = windowWidth;
        windowHeight_ = windowHeight;
        samples_ = samples;
        create();
        if (windowOnly_) {  // ours was refused: the window's own, at its size, from now on
            width = windowWidth;
            height = windowHeight;
            direct_ = true;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, direct_ ? 0 : framebuffer_);
    glViewport(0, 0, width, height);
}

void GlSceneTarget::resolve() {
    if (direct_ || !framebuffer_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    bool scaled = width_ != windowWidth_ || height_ != windowHeight_;
    GLuint source = framebuffer_;
    // With 1280 × 720 at 4 samples in a 1920 × 1080 window, this copy keeps 1280 × 720 and the
    // next one enlarges it with linear filtering. At equal sizes one copy does both jobs.
    if (samples_ > 0 && scaled) {
        // A multisampled scene resolves only at its own size; the scaling is a second copy.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFramebuffer_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth_, windowHeight_, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Allocates from the stored sizes, so bind() sets those first. It reports failure through
// `windowOnly_`, which the caller checks right after.
void GlSceneTarget::create() {
    destroy();
    auto storage = [&](GLenum format) {
        if (samples_ > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, width_, height_);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, width_, height_);
    };
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    storage(GL_RGBA8);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    storage(GL_DEPTH_COMPONENT24);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    // Color and depth share one sample count and size; a mismatch in samples would make the
    // framebuffer incomplete.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && samples_ > 0 && (width_ != windowWidth_ || height_ != windowHeight_)) {
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) {
        destroy();
        windowOnly_ = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Zeroing the names lets this run repeatedly, and a zero `framebuffer_` tells bind() that there is
// nothing to reuse.
void GlSceneTarget::destroy() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
    framebuffer_ = color_ = depth_ = resolveFramebuffer_ = resolveColor_ = 0;
}

}  // namespace weave
