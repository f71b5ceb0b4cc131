#include "engine/render/gl/GlSceneTarget.h"

#include <algorithm>

#include "engine/render/gl/GlShaderSources.h"

namespace weave {

GlSceneTarget::~GlSceneTarget() {
    destroy();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlSceneTarget::init(std::string& error) {
    if (!present_.build("present", glsl::kPresentVertex, glsl::kPresentFragment, error)) return false;
    if (!edges_.build("edge filter", glsl::kPresentVertex, glsl::kEdgeFilterFragment, error)) return false;
    texelUniform_ = edges_.uniform("uTexel");
    lastUniform_ = edges_.uniform("uLast");
    glGenVertexArrays(1, &vao_);
    return true;
}

void GlSceneTarget::bind(int& width, int& height, int windowWidth, int windowHeight, int samples) {
    if (!decided_) {
        decided_ = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint windowSamples = 0;
        glGetIntegerv(GL_SAMPLES, &windowSamples);
        windowOnly_ = windowSamples > 0;
        // A round trip to the driver (to JavaScript on the web): asked once, not per frame.
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        maxSamples_ = maxSamples;
        // Samples resolve only into the same format: the scene's samples take the window's
        // (no alpha in the page's canvas), so that a scene at the window's size resolves
        // straight into it, without a full-screen pass of its own.
        GLint alphaBits = 0;
        glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
        windowFormat_ = alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
        windowTakesResolve_ = !windowOnly_ && windowResolves();
        GLint depthBits = 0;
        glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        windowHasDepth_ = depthBits > 0;
    }
    samples = std::clamp(samples, 0, maxSamples_);
    if (windowOnly_) {
        width = windowWidth;
        height = windowHeight;
    }
    direct_ = windowOnly_;
    if (direct_ && framebuffer_) destroy();  // no memory kept for a target no longer drawn into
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

int GlSceneTarget::resolve() {
    if (direct_ || !framebuffer_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return 0;
    }
    const bool scaled = width_ != windowWidth_ || height_ != windowHeight_;
    if (samples_ > 0) {
        // Samples resolve only at their own size: into the window when that is the size and
        // the format, or into the texture that is then drawn into it.
        const bool straight = !scaled && windowTakesResolve_;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, straight ? 0 : textureFramebuffer_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (straight) return 0;
        present(texture_, 0, windowWidth_, windowHeight_, false);
        return 1;
    }
    // Without samples the edge filter runs at the scene's own size, where it costs the
    // least, and only its result is scaled.
    if (!scaled) {
        present(texture_, 0, windowWidth_, windowHeight_, true);
        return 1;
    }
    present(texture_, filteredFramebuffer_, width_, height_, true);
    present(filtered_, 0, windowWidth_, windowHeight_, false);
    return 2;
}

void GlSceneTarget::present(GLuint source, GLuint into, int width, int height, bool filter) {
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Each program's one sampler reads unit 0, as every sampler does until told otherwise.
    if (filter) {
        edges_.use();
        glUniform2f(texelUniform_, 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
        glUniform2i(lastUniform_, width_ - 1, height_ - 1);
    } else {
        present_.use();
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    if (into) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlSceneTarget::windowResolves() const {
    // A driver may still refuse (one that keeps the canvas in another format than it tells):
    // one pixel resolved into the window's back buffer, which the next frame covers whole.
    GLuint framebuffer = 0, color = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(4, maxSamples_), windowFormat_, 1, 1);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    bool resolves = maxSamples_ > 0 && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Errors left by earlier calls are not this one's.
    for (int i = 0; resolves && i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (resolves) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        resolves = glGetError() == GL_NO_ERROR;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &framebuffer);
    return resolves;
}

void GlSceneTarget::create() {
    destroy();
    const bool scaled = width_ != windowWidth_ || height_ != windowHeight_;
    const bool straight = samples_ > 0 && !scaled && windowTakesResolve_;
    auto makeTexture = [&](GLuint& texture) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width_, height_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
    };
    // The texture the window is drawn from: not needed by a multisampled scene that
    // resolves straight into the window.
    if (!straight) makeTexture(texture_);
    auto storage = [&](GLenum format) {
        if (samples_ > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, width_, height_);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, width_, height_);
    };
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (samples_ > 0) {
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        storage(straight ? windowFormat_ : GL_RGBA8);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    }
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    storage(GL_DEPTH_COMPONENT24);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && samples_ > 0 && texture_) {
        glGenFramebuffers(1, &textureFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, textureFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (complete && samples_ == 0 && scaled) {
        makeTexture(filtered_);
        glGenFramebuffers(1, &filteredFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, filteredFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, filtered_, 0);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) {
        destroy();
        windowOnly_ = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlSceneTarget::destroy() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (textureFramebuffer_) glDeleteFramebuffers(1, &textureFramebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (filteredFramebuffer_) glDeleteFramebuffers(1, &filteredFramebuffer_);
    if (filtered_) glDeleteTextures(1, &filtered_);
    framebuffer_ = color_ = depth_ = textureFramebuffer_ = texture_ = filteredFramebuffer_ = filtered_ = 0;
}

}  // namespace weave
