/*
 * Gathers a frame's light-giving boxes, then decides mesh by mesh whether the fog makes drawing
 * pointless. begin() must come first, because the other steps measure from its eye and matrix. All
 * addLight() calls must precede the first hides(), which knows only the lights gathered so far.
 */
#include "engine/render/FogCulling.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace weave {

namespace {
constexpr float kEverywhere = 1e30f;
}  // namespace

void FogCulling::begin(Vec3 eye, const Mat4& viewProjection, float fogEnd) {
    eye_ = eye;
    viewProjection_ = viewProjection;
    fogEnd_ = fogEnd;
    lights_.clear();
}

bool FogCulling::givesLight(const Material& material) {
    const Color& e = material.emission;
    return material.unlit || e.r > 0 || e.g > 0 || e.b > 0;
}

void FogCulling::addLight(const Bounds& box) {
    Extent& light = lights_.emplace_back(extentOf(box));
    // Farthest distance along one axis: a centre 10 from the eye with extent 2 reaches 12, where
    // nearest() gets 8.
    auto reach = [](float centre, float extent, float at) { return std::fabs(centre - at) + extent; };
    light.reach = Vec3{reach(box.center.x, box.extents.x, eye_.x), reach(box.center.y, box.extents.y, eye_.y),
                       reach(box.center.z, box.extents.z, eye_.z)}
                      .length();
}

bool FogCulling::hides(const Bounds& box, const Material& material) const {
    if (material.transparent || givesLight(material)) return false;
    // A box that rises to eye height may have sky of another colour than the horizon's behind it.
    if (box.max().y >= eye_.y) return false;
    const float near = nearest(box);
    if (!(near > fogEnd_)) return false;
    if (lights_.empty()) return true;
    const Extent r = extentOf(box);
    // A light that ends before the mesh's nearest point cannot stand behind it, so it is passed
    // over even where the extents meet.
    for (const Extent& light : lights_)
        if (light.reach > near && r.min.x <= light.max.x && light.min.x <= r.max.x &&
            r.min.y <= light.max.y && light.min.y <= r.max.y)
            return false;
    return true;
}

FogCulling::Extent FogCulling::extentOf(const Bounds& box) const {
    // Starts inside out, so that the first corner sets both ends.
    Extent r{{kEverywhere, kEverywhere}, {-kEverywhere, -kEverywhere}};
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the number picks one axis's sign: corner 5 is +x, -y, +z.
        const Vec3 e{corner & 1 ? box.extents.x : -box.extents.x, corner & 2 ? box.extents.y : -box.extents.y,
                     corner & 4 ? box.extents.z : -box.extents.z};
        float w = 0;
        const Vec3 p = viewProjection_.project(box.center + e, w);
        // A corner behind the eye has no place on the screen: take all of it.
        if (!(w > 0)) return {{-kEverywhere, -kEverywhere}, {kEverywhere, kEverywhere}};
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}

float FogCulling::nearest(const Bounds& box) const {
    auto gap = [](float centre, float extent, float at) {
        // Zero while the eye is within the box's span on this axis.
        return std::max(0.0f, std::fabs(centre - at) - extent);
    };
    return Vec3{gap(box.center.x, box.extents.x, eye_.x), gap(box.center.y, box.extents.y, eye_.y),
                gap(box.center.z, box.extents.z, eye_.z)}
        .length();
}

}  // namespace weave
