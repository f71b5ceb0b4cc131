#pragma once
// Generated images: shapes described by signed distance (negative inside), drawn white with
// anti-aliased alpha from the distance to each pixel centre. Shapes live in a square from
// -1 to 1 with y up, whatever the image size.

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/art/Art.h"

namespace art::raster {

using weave::Vec2;

/// Distance from a point of the -1..1 square to a shape's edge.
using Shape = std::function<float(Vec2)>;
/// Alpha 0..1 at a point of the -1..1 square; `pixel` is one pixel's size there.
using Alpha = std::function<float(Vec2 p, float pixel)>;

/// A white square image whose alpha is given per pixel.
TexturePtr paint(const std::string& name, int size, const Alpha& alpha, bool mipmaps = true);
/// A white square image of one shape, its edge anti-aliased over one pixel. The shape's
/// distance must not change faster than the point moves (true of exact distances and of their
/// unions, intersections and differences): pixels far from every edge are filled a tile at a
/// time from the distance at the tile's centre.
TexturePtr paintShape(const std::string& name, int size, const Shape& shape);
/// Coverage of a pixel whose centre is `distance` from an edge.
float coverage(float distance, float pixel);

// --- distances ------------------------------------------------------------------------------

float circle(Vec2 p, Vec2 c, float r);
float box(Vec2 p, Vec2 c, Vec2 halfSize);
float roundBox(Vec2 p, Vec2 c, Vec2 halfSize, float radius);
/// A capsule round the segment a-b.
float segment(Vec2 p, Vec2 a, Vec2 b, float halfThickness);
/// Any simple polygon.
float polygon(Vec2 p, std::span<const Vec2> v);
inline float polygon(Vec2 p, std::initializer_list<Vec2> v) {
    return polygon(p, std::span(v.begin(), v.size()));
}
/// Part of a ring of `radius` centred on `c`, spanning `halfAperture` degrees either side of
/// the direction `centreDegrees` (0 = +x, counter-clockwise), with round ends.
float arc(Vec2 p, Vec2 c, float radius, float halfThickness, float centreDegrees, float halfAperture);
/// An ellipse of radii `r` turned by `degrees` (approximate distance, fine for edges).
float ellipse(Vec2 p, Vec2 c, Vec2 r, float degrees);

/// `p` turned by `degrees` about `c` (the shape appears turned the other way).
Vec2 rotate(Vec2 p, Vec2 c, float degrees);

inline float unite(float a, float b) { return a < b ? a : b; }
inline float subtract(float a, float b) { return a > -b ? a : -b; }
inline float intersect(float a, float b) { return a > b ? a : b; }

}  // namespace art::raster
