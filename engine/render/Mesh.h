#pragma once
// Triangle mesh data, shared between renderers. Flat shading is baked in by the art code
// (each triangle owns its three vertices), so drawing needs no index tricks.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace weave {

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    /// Per-vertex colour, multiplied with the material colour; white when empty.
    std::vector<Color> colors;
    /// Texture coordinates; empty when the mesh is untextured.
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;

    /// Box around every position, in the mesh's own space.
    Bounds bounds() const;
    /// Bumped whenever the data changes, so a renderer knows to upload it again.
    uint32_t version = 0;
};

}  // namespace weave
