/*
 * Does the engine's rotation, box and matrix arithmetic. Angles are passed in degrees and turned
 * into radians inside. Matrices are stored by columns, with the translation in elements 12 to 14,
 * and act on column vectors, so in a * b the right side applies first. The camera matrices look
 * down +z, and project leaves the division by w to its caller.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace weave {

float wrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330,
    // while 750 gives 30 directly.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod of a tiny negative number plus 360 can round to exactly 360.
    if (r >= 360.0f) r = 0.0f;
    return r;
}

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    Vec3 a = axis.normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
    // The rightmost factor acts first: z, then x, then y. eulerAngles undoes exactly this order,
    // so the two must change together.
    return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): R = Ry * Rx * Rz.
    Quat q = normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: put the whole remaining turn into y.
        ex = std::asin(sinX);
        // Near x = 90 the y and z turns share one axis and only their difference can be read: (90,
        // 30, 10) comes back as about (90, 20, 0), the same rotation.
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {wrapDegrees(ex * kRad2Deg), wrapDegrees(ey * kRad2Deg), wrapDegrees(ez * kRad2Deg)};
}

bool Bounds::intersects(const Bounds& o) const {
    Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::contains(Vec3 p) const {
    Vec3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
}

void Bounds::encapsulate(const Bounds& o) {
    Vec3 a = min(), b = max(), c = o.min(), d = o.max();
    Vec3 lo{std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)};
    Vec3 hi{std::max(b.x, d.x), std::max(b.y, d.y), std::max(b.z, d.z)};
    *this = fromMinMax(lo, hi);
}

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    Vec3 cx = r.rotate({1, 0, 0}) * s.x;
    Vec3 cy = r.rotate({0, 1, 0}) * s.y;
    Vec3 cz = r.rotate({0, 0, 1}) * s.z;
    float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    std::copy(v, v + 16, out.m);
    return out;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float n, float f) {
    // Looks down +z (the world's forward), mapping depth to -1..1.
    Mat4 out;
    float t = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    float v[16] = {t / aspect, 0, 0, 0, 0, t, 0, 0, 0, 0, (f + n) / (f - n), 1, 0, 0, 0, 0};
    // With n = 1 and f = 3 the depth terms are 2 and -3, and w is z itself: z = 1 gives -1 / 1 =
    // -1, and z = 3 gives 3 / 3 = 1.
    v[14] = -2.0f * f * n / (f - n);
    std::copy(v, v + 16, out.m);
    return out;
}

Mat4 Mat4::view(Vec3 eye, Quat r) {
    Quat inv = r.inverse();
    Mat4 rot = trs({}, inv, {1, 1, 1});
    // A view turns p - eye by the inverse rotation, so the offset has to be turned as well. An
    // unrotated eye at z = -10 puts the world's origin at z = 10, in front.
    Vec3 t = inv.rotate(-eye);
    rot.m[12] = t.x;
    rot.m[13] = t.y;
    rot.m[14] = t.z;
    return rot;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + r] * o.m[c * 4 + k];
            out.m[c * 4 + r] = s;
        }
    return out;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::transformVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vec3 Mat4::project(Vec3 p, float& wOut) const {
    wOut = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return transformPoint(p);
}

Bounds transformBounds(const Mat4& m, const Bounds& local) {
    Vec3 c = m.transformPoint(local.center);
    Vec3 e = local.extents;
    // Extents of a rotated box: sum of absolute axis contributions.
    Vec3 ax = m.transformVector({e.x, 0, 0});
    Vec3 ay = m.transformVector({0, e.y, 0});
    Vec3 az = m.transformVector({0, 0, e.z});
    // Absolute values keep opposite signs from cancelling: unit extents turned 45 degrees about z
    // give 0.707 + 0.707 = 1.414 on x, so the result still encloses the turned box.
    Vec3 ext{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
             std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
             std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return {c, ext};
}

}  // namespace weave
