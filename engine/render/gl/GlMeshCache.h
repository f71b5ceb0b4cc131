#pragma once
// Meshes on the GPU, uploaded once and again only when their `version` changes.
//
// Entries are keyed by the Mesh's address and hold a weak reference to it, so a mesh freed
// and another made at the same address is uploaded afresh, and prune() drops what no
// renderer holds any more. Each entry's vertex array also enables the per-instance
// attributes; the mesh pass points them into its instance buffer batch by batch.

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace weave {

struct Mesh;

class GlMeshCache {
public:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        uint32_t version = 0;
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        /// Indices to draw, or vertices when the mesh has no indices.
        GLsizei count = 0;
        bool indexed = false;
        /// Every triangle's corners share one normal and one texture coordinate (the art's
        /// flat-shaded, palette-painted meshes): its texel and its light are the same all over
        /// it, so the mesh pass works them out per vertex, not per pixel.
        bool flat = false;
        /// In the mesh's own space, for culling.
        Bounds bounds;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// The uploaded mesh, current with its data; none for a mesh with nothing to draw.
    const Entry* get(const std::shared_ptr<const Mesh>& mesh);
    /// Frees the buffers of meshes that no longer exist.
    void prune();
    size_t size() const { return entries_.size(); }
    /// Uploads so far: a change of this count is a changed picture.
    uint64_t uploads() const { return uploads_; }

private:
    void upload(const Mesh& mesh, Entry& entry);
    static void release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
    /// Interleaved vertices of the upload in progress; kept to spare the next upload.
    std::vector<uint8_t> scratch_;
    uint64_t uploads_ = 0;
};

}  // namespace weave
