#pragma once
// Where the mesh shader finds its inputs: the per-vertex attributes of an uploaded mesh and
// the per-instance rows of RenderBatcher::Instance, at the locations kMeshVertex declares.

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/RenderBatcher.h"

namespace weave {

class GlMeshLayout {
public:
    enum Location : GLuint {
        Position = 0,
        Normal = 1,
        Uv = 2,
        Color = 3,
        Model0 = 4,
        Tint = 7,
        Emission = 8
    };

    /// Interleaved position, normal, uv (floats) and RGBA8 colour in the bound array buffer.
    static void bindVertexAttributes(size_t stride) {
        glEnableVertexAttribArray(Position);
        glVertexAttribPointer(Position, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), offset(0));
        glEnableVertexAttribArray(Normal);
        glVertexAttribPointer(Normal, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), offset(12));
        glEnableVertexAttribArray(Uv);
        glVertexAttribPointer(Uv, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), offset(24));
        glEnableVertexAttribArray(Color);
        glVertexAttribPointer(Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride), offset(32));
    }

    /// Marks the instance attributes as advancing once per instance.
    static void enableInstanceAttributes() {
        for (GLuint loc = Model0; loc <= Emission; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
    }

    /// Points the bound vertex array's instance attributes at `buffer`, from `firstInstance`.
    static void pointInstances(GLuint buffer, uint32_t firstInstance) {
        constexpr GLsizei stride = sizeof(RenderBatcher::Instance);
        size_t base = static_cast<size_t>(firstInstance) * stride;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        for (GLuint row = 0; row < 3; ++row)
            glVertexAttribPointer(Model0 + row, 4, GL_FLOAT, GL_FALSE, stride, offset(base + row * 16));
        glVertexAttribPointer(Tint, 4, GL_FLOAT, GL_FALSE, stride, offset(base + 48));
        glVertexAttribPointer(Emission, 4, GL_FLOAT, GL_FALSE, stride, offset(base + 64));
    }

private:
    static const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
};

}  // namespace weave
