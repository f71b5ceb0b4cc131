/*
 * Collects painted, placed polygons as flat-shaded triangles and copies them into a mesh. Each
 * face passes through the placement stack and the mirror, is split into triangles and turned away
 * from a point behind it. The results go into four parallel arrays with three entries per
 * triangle, which must keep equal lengths. Paint, placements and mirroring affect only faces added
 * afterwards.
 */
#include "game/art/MeshBuilder.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/render/Mesh.h"

namespace art {

using weave::Vec3;

namespace {
/// Twice the area below which a triangle is dropped: it would have no usable normal.
constexpr float kMinDoubleArea = 1e-8f;
}  // namespace

void MeshBuilder::paint(Swatch s) {
    usesPalette_ = true;
    uv_ = swatchUv(s);
    color_ = weave::Color::white();
}

void MeshBuilder::paint(weave::Color c) {
    color_ = c;
    uv_ = swatchUv(Swatch::White);
}

// The innermost placement applies first and the mirror last, so mirroring flips the whole layout
// about x = 0.
Vec3 MeshBuilder::place(Vec3 p) const {
    for (auto it = placements_.rbegin(); it != placements_.rend(); ++it) p = it->apply(p);
    if (mirrorX_) p.x = -p.x;
    return p;
}

// Splits the polygon into a fan from its first corner, so it should be convex; five corners give
// three triangles. Fewer than three draw nothing.
void MeshBuilder::face(std::span<const Vec3> polygon, Vec3 behind) {
    if (polygon.size() < 3) return;
    Vec3 back = place(behind);
    Vec3 first = place(polygon[0]);
    Vec3 prev = place(polygon[1]);
    for (size_t i = 2; i < polygon.size(); ++i) {
        Vec3 next = place(polygon[i]);
        triangle(first, prev, next, back);
        prev = next;
    }
}

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 behind) {
    Vec3 n = cross(b - a, c - a);
    float doubleArea = n.length();
    if (doubleArea < kMinDoubleArea) return;
    n = n / doubleArea;
    Vec3 centroid = (a + b + c) / 3.0f;
    // Corner order doesn't matter to callers: a normal pointing towards `behind` is flipped along
    // with the winding, which also keeps mirrored faces right.
    if (dot(n, centroid - behind) < 0) {
        std::swap(b, c);
        n = -n;
    }
    for (Vec3 p : {a, b, c}) {
        positions_.push_back(p);
        normals_.push_back(n);
        colors_.push_back(color_);
        uvs_.push_back(uv_);
    }
}

// Drops the newest triangles, undoing a prop that went over budget; a count at or above the
// current one changes nothing.
void MeshBuilder::truncate(int triangles) {
    size_t keep = static_cast<size_t>(std::max(0, triangles)) * 3;
    if (keep >= positions_.size()) return;
    positions_.resize(keep);
    normals_.resize(keep);
    colors_.resize(keep);
    uvs_.resize(keep);
}

void MeshBuilder::centerOnOrigin() {
    if (positions_.empty()) return;
    Vec3 lo = positions_[0], hi = positions_[0];
    for (const Vec3& p : positions_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    Vec3 mid = (lo + hi) * 0.5f;
    for (Vec3& p : positions_) p -= mid;
}

MeshPtr MeshBuilder::build(const std::string& name) const {
    auto mesh = std::make_shared<weave::Mesh>();
    mesh->name = name;
    buildInto(*mesh);
    return mesh;
}

void MeshBuilder::buildInto(weave::Mesh& mesh) const {
    mesh.positions = positions_;
    mesh.normals = normals_;
    mesh.colors = colors_;
    // Without any swatch paint the mesh's own `uvs` are left as they were.
    if (usesPalette_) mesh.uvs = uvs_;
    mesh.indices.resize(positions_.size());
    for (size_t i = 0; i < positions_.size(); ++i) mesh.indices[i] = static_cast<uint32_t>(i);
}

}  // namespace art
