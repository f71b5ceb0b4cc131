/*
 * Turns simple shape descriptions into polygons on a MeshBuilder. The solids work out their corner
 * points, take a point inside as reference, and hand both to face(), which uses the reference to
 * tell inside from outside, so corner winding needs no care here. Boxes funnel down to
 * addHexahedron, while decals and inset panels funnel into addPanel, which has no interior and
 * makes up a reference point behind the surface. Only box() builds a finished mesh, going through
 * the shared cache.
 */
#include "game/art/Shapes.h"

#include <cmath>
#include <map>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/art/Cache.h"

namespace art {

using weave::Vec2;
using weave::Vec3;

// --- boxes and hexahedra ----------------------------------------------------------------------

void addHexahedron(MeshBuilder& b, const std::array<Vec3, 8>& c) {
    // The mean of the corners lies inside a convex solid. In a concave one it could fall outside a
    // face's plane and turn that face the wrong way.
    Vec3 mid;
    for (const Vec3& p : c) mid += p;
    mid = mid / 8.0f;
    b.face({c[0], c[1], c[2], c[3]}, mid);
    b.face({c[4], c[5], c[6], c[7]}, mid);
    for (int i = 0; i < 4; ++i) {
        // Wraps the last side back to the first corner: i = 3 gives j = 0, so that side uses
        // corners 3, 0, 4 and 7.
        int j = (i + 1) % 4;
        // Two triangles per side, so a twisted side still shades as two flat facets.
        b.face({c[i], c[j], c[j + 4]}, mid);
        b.face({c[i], c[j + 4], c[i + 4]}, mid);
    }
}

void addBlock(MeshBuilder& b, Vec3 lo, Vec3 hi) {
    addHexahedron(b, {{{lo.x, lo.y, lo.z},
                       {hi.x, lo.y, lo.z},
                       {hi.x, lo.y, hi.z},
                       {lo.x, lo.y, hi.z},
                       {lo.x, hi.y, lo.z},
                       {hi.x, hi.y, lo.z},
                       {hi.x, hi.y, hi.z},
                       {lo.x, hi.y, hi.z}}});
}

void addBox(MeshBuilder& b, Vec3 center, Vec3 size) {
    addBlock(b, center - size * 0.5f, center + size * 0.5f);
}

// --- extrusions and round solids --------------------------------------------------------------

void addPrismX(MeshBuilder& b, std::span<const Vec2> profile, float x0, float x1) {
    // Fewer than three points enclose no area, and returning here also keeps the division by the
    // point count away from zero.
    if (profile.size() < 3) return;
    Vec2 sum;
    for (const Vec2& p : profile) sum = sum + p;
    Vec2 mid2 = sum * (1.0f / static_cast<float>(profile.size()));
    // A profile point's x becomes z in space and its y stays y, so the averaged profile is swapped
    // the same way as the corners below.
    Vec3 mid{(x0 + x1) * 0.5f, mid2.y, mid2.x};
    std::vector<Vec3> left, right;
    for (const Vec2& p : profile) {
        left.push_back({x0, p.y, p.x});
        right.push_back({x1, p.y, p.x});
    }
    b.face(left, mid);
    b.face(right, mid);
    for (size_t i = 0; i < profile.size(); ++i) {
        size_t j = (i + 1) % profile.size();
        b.face({left[i], left[j], right[j], right[i]}, mid);
    }
}

void addFrustum(MeshBuilder& b, Vec3 base, float r0, float r1, float height, int sides) {
    Vec3 mid = base + Vec3{0, height * 0.5f, 0};
    std::vector<Vec3> bottom, top;
    for (int i = 0; i < sides; ++i) {
        float a = 2.0f * weave::kPi * static_cast<float>(i) / static_cast<float>(sides);
        Vec3 dir{std::cos(a), 0, std::sin(a)};
        bottom.push_back(base + dir * r0);
        top.push_back(base + dir * r1 + Vec3{0, height, 0});
    }
    b.face(bottom, mid);
    // With r1 = 0 the top ring collapses to one point, so there is no cap, and the sides become
    // triangles because a quad would repeat the tip.
    if (r1 > 0) b.face(top, mid);
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        if (r1 > 0) {
            b.face({bottom[i], bottom[j], top[j], top[i]}, mid);
        } else {
            b.face({bottom[i], bottom[j], top[i]}, mid);
        }
    }
}

void addCylinderX(MeshBuilder& b, Vec3 center, float radius, float width, int sides) {
    std::vector<Vec3> left, right;
    for (int i = 0; i < sides; ++i) {
        // Half a step of turn puts a flat at the bottom, so the wheel sits on y = center - r·cos.
        float a = 2.0f * weave::kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        // With 8 sides, corners 3 and 4 land at 157.5 and 202.5 degrees, both 0.924 of the radius
        // below the centre.
        Vec3 off{0, std::cos(a) * radius, std::sin(a) * radius};
        left.push_back(center + off + Vec3{-width * 0.5f, 0, 0});
        right.push_back(center + off + Vec3{width * 0.5f, 0, 0});
    }
    b.face(left, center);
    b.face(right, center);
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        b.face({left[i], left[j], right[j], right[i]}, center);
    }
}

void addBlob(MeshBuilder& b, Vec3 center, Vec3 radii, weave::Random* rng, float jitter) {
    // The twelve corners of an icosahedron and its twenty faces.
    constexpr float t = 1.6180340f;
    std::array<Vec3, 12> v = {{{-1, t, 0},
                               {1, t, 0},
                               {-1, -t, 0},
                               {1, -t, 0},
                               {0, -1, t},
                               {0, 1, t},
                               {0, -1, -t},
                               {0, 1, -t},
                               {t, 0, -1},
                               {t, 0, 1},
                               {-t, 0, -1},
                               {-t, 0, 1}}};
    constexpr int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                   {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                   {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                   {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (Vec3& p : v) {
        // One draw per corner, before any face is built, so neighbouring faces share the moved
        // corner and no cracks open. A jitter of 0.1 gives factors from 0.9 to 1.1; keep it below
        // 1 so that corners stay on their own side of the centre.
        float k = rng ? 1.0f + rng->range(-jitter, jitter) : 1.0f;
        p = center + weave::scale(p.normalized() * k, radii);
    }
    for (const auto& f : kFaces) b.face({v[f[0]], v[f[1]], v[f[2]]}, center);
}

// --- panels -----------------------------------------------------------------------------------

void addPanel(MeshBuilder& b, std::span<const Vec3> polygon, Vec3 outward) {
    Vec3 mid;
    for (const Vec3& p : polygon) mid += p;
    // The polygon must not be empty, since its size is the divisor.
    mid = mid / static_cast<float>(polygon.size());
    // Stepping back against outward gives the reference point: a panel at y = 0 facing up gets one
    // at y = -1.
    b.face(polygon, mid - outward);
}

void addPanel(MeshBuilder& b, std::initializer_list<Vec3> polygon, Vec3 outward) {
    addPanel(b, std::span<const Vec3>(polygon.begin(), polygon.size()), outward);
}

// Adds no lift of its own, so y must already clear the surface beneath.
void addDecal(MeshBuilder& b, float x0, float z0, float x1, float z1, float y) {
    addPanel(b, {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}}, Vec3::up());
}

Vec3 quadPoint(const std::array<Vec3, 4>& q, float u, float v) {
    Vec3 bottom = q[0] + (q[1] - q[0]) * u;
    // Runs from q[3] to q[2], the same direction as the bottom edge, because the corners go round
    // the quad. Thus u = v = 1 gives q[2].
    Vec3 top = q[3] + (q[2] - q[3]) * u;
    return bottom + (top - bottom) * v;
}

void addInsetPanel(MeshBuilder& b, const std::array<Vec3, 4>& q, float u0, float u1, float v0, float v1,
                   Vec3 outward, float lift) {
    // Normalizing makes lift a true distance whatever the length of outward. Without a lift the
    // panel would share the face's plane and flicker against it.
    Vec3 up = outward.normalized() * lift;
    addPanel(b,
             {quadPoint(q, u0, v0) + up, quadPoint(q, u1, v0) + up, quadPoint(q, u1, v1) + up,
              quadPoint(q, u0, v1) + up},
             outward);
}

// --- the plain box of Art.h -------------------------------------------------------------------

MeshPtr box(Cache& cache, Vec3 size, weave::Color color) {
    using Key = std::array<float, 7>;
    // The key holds every value the builder below reads; a new input to the mesh must join it, or
    // different boxes would share one entry.
    return cached(cache.boxes, Key{size.x, size.y, size.z, color.r, color.g, color.b, color.a}, [&] {
        MeshBuilder b;
        b.paint(color);
        addBox(b, Vec3::zero(), size);
        return b.build("box");
    });
}

}  // namespace art
