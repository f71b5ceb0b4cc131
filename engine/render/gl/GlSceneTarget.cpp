#include "engine/render/gl/GlSceneTarget.h"

#include <algorithm>

namespace weave {

namespace {
/// Enough for clean silhouettes; more costs phones fill rate for little.
constexpr GLint kWantedSamples = 4;
}  // namespace

GlSceneTarget::~GlSceneTarget() { destroy(); }

void GlSceneTarget::bind(int width, int height) {
    if (!decided_) {
        decided_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint windowSamples = 0;
        glGetIntegerv(GL_SAMPLES, &windowSamples);
        direct_ = windowSamples > 0;
    }
    if (!direct_ && (width != width_ || height != height_ || !framebuffer_)) create(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, direct_ ? 0 : framebuffer_);
    glViewport(0, 0, width, height);
}

void GlSceneTarget::resolve() {
    if (direct_ || !framebuffer_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlSceneTarget::create(int width, int height) {
    destroy();
    width_ = width;
    height_ = height;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::min(kWantedSamples, maxSamples);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        destroy();
        direct_ = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlSceneTarget::destroy() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

}  // namespace weave
