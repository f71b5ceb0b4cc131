/*
 * Packs a mesh's separate arrays into one buffer of 36-byte vertices and hands the mesh pass the
 * entry it draws from. A call to get() uploads only when the entry is new, belongs to an older
 * mesh or holds an older version; otherwise it returns what is there. Callers keep the returned
 * pointer without owning it: it outlives later get() calls, as the map's nodes do not move, but
 * not a prune() that erases it. Uploading and releasing both need the GL context current.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <cmath>
#include <cstring>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlMeshLayout.h"

namespace weave {

namespace {

/// Position, normal, uv as floats and an RGBA8 colour.
constexpr size_t kStride = 3 * 4 + 3 * 4 + 2 * 4 + 4;

// `vertex` counts in drawing order: for an indexed mesh it is a place in the index list. Rounding
// down finds the triangle, so 7 gives corner 6 and reads 6, 7 and 8.
Vec3 flatNormal(const Mesh& mesh, size_t vertex) {
    // Without normals, every triangle takes its face's, as the art bakes them.
    size_t corner = vertex - vertex % 3;
    auto at = [&](size_t i) {
        size_t k = corner + i;
        uint32_t index = mesh.indices.empty() ? static_cast<uint32_t>(k) : mesh.indices[k];
        return mesh.positions[index];
    };
    // The order of the edges decides the side: corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0), and
    // swapping the last two would turn it down.
    return cross(at(1) - at(0), at(2) - at(0)).normalized();
}

/// Whether the three corners of every triangle have one normal and one texture coordinate,
/// in the interleaved vertices (normal and uv lie side by side, from byte 12 to 32).
bool flatTriangles(const uint8_t* vertices, const Mesh& mesh, bool indexed, size_t count) {
    auto at = [&](size_t k) { return vertices + (indexed ? mesh.indices[k] : k) * kStride + 12; };
    // Compares bits, 12 bytes of normal and 8 of uv, so 0 and -0 count as different and merely
    // cost the mesh the cheaper program. Colours are not compared and may still vary across a flat
    // triangle.
    for (size_t t = 0; t + 2 < count; t += 3)
        if (std::memcmp(at(t), at(t + 1), 20) != 0 || std::memcmp(at(t), at(t + 2), 20) != 0) return false;
    return true;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries_) release(entry);
}

const GlMeshCache::Entry* GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->positions.empty()) return nullptr;
    // A mesh seen for the first time gets an empty entry here, whose weak reference locks to null
    // and so leads to the upload below.
    Entry& entry = entries_[mesh.get()];
    bool same = entry.source.lock() == mesh;
    if (!same || entry.version != mesh->version || !entry.vao) {
        entry.source = mesh;
        entry.version = mesh->version;
        upload(*mesh, entry);
        ++uploads_;
    }
    // An entry with nothing to draw stays in the map with its version, so it is not uploaded again
    // on each call.
    return entry.count > 0 ? &entry : nullptr;
}

void GlMeshCache::prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::upload(const Mesh& mesh, Entry& entry) {
    // 1. Interleave the vertices; missing normals become face normals, missing colours white.
    size_t n = mesh.positions.size();
    bool hasNormals = mesh.normals.size() == n, hasUvs = mesh.uvs.size() == n,
         hasColors = mesh.colors.size() == n;
    bool indexValid = true;
    for (uint32_t i : mesh.indices) indexValid = indexValid && i < n;
    bool indexed = !mesh.indices.empty() && indexValid;
    scratch_.resize(n * kStride);
    for (size_t i = 0; i < n; ++i) {
        uint8_t* v = scratch_.data() + i * kStride;
        // For an indexed mesh this is a placeholder that the loop over triples overwrites;
        // vertices no triangle uses keep it.
        Vec3 normal = hasNormals ? mesh.normals[i] : indexed ? Vec3::up() : flatNormal(mesh, i);
        Vec2 uv = hasUvs ? mesh.uvs[i] : Vec2{};
        float f[8] = {mesh.positions[i].x,
                      mesh.positions[i].y,
                      mesh.positions[i].z,
                      normal.x,
                      normal.y,
                      normal.z,
                      uv.x,
                      uv.y};
        std::memcpy(v, f, sizeof f);
        Color c = hasColors ? mesh.colors[i] : Color::white();
        // Clamping comes first because 1.2 would give 306, which wraps to 50 in a byte; 0.5 rounds
        // to 128.
        const float channels[4] = {c.r, c.g, c.b, c.a};
        for (int k = 0; k < 4; ++k)
            v[32 + k] = static_cast<uint8_t>(std::lround(clamp01(channels[k]) * 255.0f));
    }
    // Indexed meshes without normals: the face normal of each index triple, written per vertex.
    if (indexed && !hasNormals)
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            // A vertex shared by several triangles ends with the normal of the last one: with
            // indices 0 1 2, 2 1 3, vertices 1 and 2 take the second's.
            Vec3 fn = flatNormal(mesh, t);
            for (size_t k = 0; k < 3; ++k)
                std::memcpy(scratch_.data() + mesh.indices[t + k] * kStride + 12, &fn, 12);
        }
    // 2. Upload into the entry's buffers, made on first use.
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vertexBuffer);
    }
    // Bound before the rest, since the vertex array records the attribute pointers and the index
    // buffer set while it is bound.
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data(), GL_STATIC_DRAW);
    GlMeshLayout::bindVertexAttributes(kStride);
    GlMeshLayout::enableInstanceAttributes();
    if (indexed) {
        if (!entry.indexBuffer) glGenBuffers(1, &entry.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
    entry.indexed = indexed;
    // Leftover vertices that make no whole triangle are dropped: 7 vertices draw 6, and 2 draw
    // none.
    entry.count = static_cast<GLsizei>(indexed ? mesh.indices.size() : n - n % 3);
    entry.flat = flatTriangles(scratch_.data(), mesh, indexed, static_cast<size_t>(entry.count));
    entry.bounds = mesh.bounds();
}

void GlMeshCache::release(Entry& entry) {
    if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
    if (entry.vertexBuffer) glDeleteBuffers(1, &entry.vertexBuffer);
    if (entry.indexBuffer) glDeleteBuffers(1, &entry.indexBuffer);
    // Zeroed names make a second release harmless and let a later upload create new buffers.
    entry = {};
}

}  // namespace weave
