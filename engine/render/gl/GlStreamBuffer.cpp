/*
 * Streams vertex bytes through one lazily created buffer whose name stays the same as it grows, so
 * vertex arrays set up with it remain valid.
 */
#include "engine/render/gl/GlStreamBuffer.h"

namespace weave {

GlStreamBuffer::~GlStreamBuffer() {
    if (id_) glDeleteBuffers(1, &id_);
}

GLuint GlStreamBuffer::id() {
    if (!id_) glGenBuffers(1, &id_);
    return id_;
}

void GlStreamBuffer::upload(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, id());
    if (bytes > capacity_) {
        // For example, 10000 bytes grow 4096 to 16384.
        size_t grown = capacity_ ? capacity_ : 4096;
        while (grown < bytes) grown *= 2;
        capacity_ = grown;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace weave
