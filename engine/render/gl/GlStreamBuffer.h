#pragma once
// A vertex buffer refilled every frame. Each upload orphans the old storage, so the driver
// never waits for the previous frame's draws; storage only grows, by doubling.

#include <GLES3/gl3.h>

#include <cstddef>

namespace weave {

class GlStreamBuffer {
public:
    GlStreamBuffer() = default;
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    /// Leaves the buffer bound to GL_ARRAY_BUFFER.
    void upload(const void* data, size_t bytes);
    GLuint id();

private:
    GLuint id_ = 0;
    size_t capacity_ = 0;
};

}  // namespace weave
