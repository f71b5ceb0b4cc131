#pragma once
#include "engine/core/Math.h"

namespace weave {

/// A 2D affine map: p' = [a c; b d] p + (tx, ty). Columns (a, b) and (c, d) are the images of
/// the x and y axes.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2 scaling(float s) { return {s, 0, 0, s, 0, 0}; }
    /// Scales by `s` about the point `center`.
    static constexpr Affine2 scalingAbout(Vec2 center, float s) {
        return {s, 0, 0, s, center.x * (1 - s), center.y * (1 - s)};
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map after `o`.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float determinant() const { return a * d - b * c; }
    /// False, with `out` untouched, when the map squashes the plane (a zero scale).
    bool inverse(Affine2& out) const {
        float det = determinant();
        if (std::fabs(det) < 1e-12f) return false;
        float inv = 1.0f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
    /// Counter-clockwise turn of the x axis, degrees.
    float rotationDegrees() const { return std::atan2(b, a) * kRad2Deg; }
    /// Length of the mapped x axis: how many output units one input unit spans.
    float scaleX() const { return std::sqrt(a * a + b * b); }
};

}  // namespace weave
