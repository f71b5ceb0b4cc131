#pragma once
// Convex solids and panels that every look is made of. Each adds its faces to a builder in
// the builder's current paint and placement.

#include <array>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/art/MeshBuilder.h"

namespace art {

/// An axis-aligned box between two corners.
void addBlock(MeshBuilder& b, weave::Vec3 lo, weave::Vec3 hi);
/// An axis-aligned box by centre and size.
void addBox(MeshBuilder& b, weave::Vec3 center, weave::Vec3 size);
/// Six quads between eight corners: the bottom four going round, then the top four above
/// them in the same order. Convex corner sets only (wedges, cabins, frusta).
void addHexahedron(MeshBuilder& b, const std::array<weave::Vec3, 8>& corners);
/// A convex side profile, points (z, y), extruded across x from x0 to x1.
void addPrismX(MeshBuilder& b, std::span<const weave::Vec2> profileZY, float x0, float x1);
/// A round solid standing on `base` along +y, narrowing from r0 to r1 (0 makes a cone).
void addFrustum(MeshBuilder& b, weave::Vec3 base, float r0, float r1, float height, int sides);
/// A cylinder lying along x (wheels, hay bales), centred on `center`.
void addCylinderX(MeshBuilder& b, weave::Vec3 center, float radius, float width, int sides);
/// An icosahedron stretched to `radii`; `jitter` moves its corners by up to that fraction
/// for rocks and canopies that do not look machined.
void addBlob(MeshBuilder& b, weave::Vec3 center, weave::Vec3 radii, weave::Random* rng = nullptr,
             float jitter = 0);
/// A single-sided flat panel (markings, windows, lights) facing `outward`.
void addPanel(MeshBuilder& b, std::span<const weave::Vec3> polygon, weave::Vec3 outward);
void addPanel(MeshBuilder& b, std::initializer_list<weave::Vec3> polygon, weave::Vec3 outward);
/// A flat rectangle on the plane y = `y`, facing up.
void addDecal(MeshBuilder& b, float x0, float z0, float x1, float z1, float y);

/// A point on the quad a-b-c-d by bilinear parameters (u along a→b, v along a→d).
weave::Vec3 quadPoint(const std::array<weave::Vec3, 4>& q, float u, float v);
/// A panel covering part of a quad face, lifted off it by `lift` along `outward`.
void addInsetPanel(MeshBuilder& b, const std::array<weave::Vec3, 4>& q, float u0, float u1, float v0,
                   float v1, weave::Vec3 outward, float lift);

}  // namespace art
