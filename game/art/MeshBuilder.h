#pragma once
// Builds flat-shaded meshes face by face. Every triangle owns its three vertices and carries
// its face normal, which is what gives the low-poly look without any shader work.
//
// Faces are oriented by a point known to lie behind them (the centre of the solid they
// belong to), after placement: so a mirrored placement keeps every face pointing outward
// and callers never think about winding.

#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"

namespace art {

/// Where geometry goes: scaled, then rotated, then moved.
struct Placement {
    weave::Vec3 offset;
    weave::Quat rotation = weave::Quat::identity();
    weave::Vec3 scale = weave::Vec3::one();

    static Placement at(weave::Vec3 offset, float yawDegrees = 0, float uniformScale = 1) {
        return {offset, weave::Quat::euler({0, yawDegrees, 0}), weave::Vec3::one() * uniformScale};
    }
    weave::Vec3 apply(weave::Vec3 p) const { return offset + rotation.rotate(weave::scale(p, scale)); }
};

class MeshBuilder {
public:
    /// Following faces take this palette cell and white vertex colours.
    void paint(Swatch s);
    /// Following faces take this vertex colour and no palette cell.
    void paint(weave::Color c);

    /// Nests a placement inside the current one, until the matching pop.
    void push(const Placement& p) { placements_.push_back(p); }
    void pop() { placements_.pop_back(); }
    /// Mirrors everything across x = 0, after every placement.
    void setMirrorX(bool on) { mirrorX_ = on; }

    /// A convex polygon, fanned into triangles, each facing away from `behind`.
    void face(std::span<const weave::Vec3> polygon, weave::Vec3 behind);
    void face(std::initializer_list<weave::Vec3> polygon, weave::Vec3 behind) {
        face(std::span<const weave::Vec3>(polygon.begin(), polygon.size()), behind);
    }

    int triangleCount() const { return static_cast<int>(positions_.size() / 3); }
    /// Drops every triangle after the first `triangles`, undoing a prop that did not fit.
    void truncate(int triangles);

    /// The mesh made so far; vertex colours always, UVs when any face used the palette.
    MeshPtr build(const std::string& name) const;
    /// The same into a mesh that exists already (its name and version kept).
    void buildInto(weave::Mesh& mesh) const;
    /// The mesh with the world's palette texture, for palette-painted looks.
    Look buildLook(Cache& cache, const std::string& name) const {
        return {build(name), paletteTexture(cache)};
    }
    /// Moves every vertex so that the bounds are centred on the origin.
    void centerOnOrigin();

private:
    weave::Vec3 place(weave::Vec3 p) const;
    void triangle(weave::Vec3 a, weave::Vec3 b, weave::Vec3 c, weave::Vec3 behind);

    std::vector<Placement> placements_;
    bool mirrorX_ = false;
    bool usesPalette_ = false;
    weave::Vec2 uv_;
    weave::Color color_ = weave::Color::white();

    std::vector<weave::Vec3> positions_;
    std::vector<weave::Vec3> normals_;
    std::vector<weave::Color> colors_;
    std::vector<weave::Vec2> uvs_;
};

}  // namespace art
