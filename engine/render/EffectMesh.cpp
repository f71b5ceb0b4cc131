/*
 * Turns particles, ribbons and 3D labels into triangle lists, six vertices a quad, appended to the
 * caller's vector without clearing it. Particles and glyphs go through quad(), which gives all its
 * corners one colour; a ribbon writes its own vertices because its colour changes along its
 * length. Glyph vertices carry a distance threshold as their edge, the others -1.
 */
#include "engine/render/EffectMesh.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/UiMesh.h"
#include "engine/ui/Label3D.h"

namespace weave {

namespace {

void storeColor(uint8_t out[4], const Color& c) {
    const float channels[4] = {c.r, c.g, c.b, c.a};
    // Clamping comes first because a channel above 1 would wrap in the byte; 0.5 gives 127.5 and
    // rounds to 128.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(std::lround(clamp01(channels[i]) * 255.0f));
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Two triangles over the quad a-b-c-d (counter-clockwise as seen), with these uvs.
void quad(std::vector<EffectMesh::Vertex>& out, const Vec3 (&p)[4], const Vec2 (&uv)[4],
          const uint8_t color[4], float edge) {
    for (int i : {0, 1, 2, 0, 2, 3}) {
        EffectMesh::Vertex& v = out.emplace_back();
        v.position = p[i];
        v.uv = uv[i];
        for (int k = 0; k < 4; ++k) v.color[k] = color[k];
        v.edge = edge;
    }
}

void glyphQuads(std::vector<EffectMesh::Vertex>& out, const std::vector<TextLayout::Quad>& glyphs,
                Vec3 origin, Vec3 right, Vec3 up, const Color& color, float edge) {
    uint8_t rgba[4];
    storeColor(rgba, color);
    auto at = [&](Vec2 p) { return origin + right * p.x + up * p.y; };
    for (const TextLayout::Quad& q : glyphs) {
        const Vec3 p[4] = {at(q.min), at({q.max.x, q.min.y}), at(q.max), at({q.min.x, q.max.y})};
        // Glyph quads have y up while atlas rows run down, so the two bottom corners take uvMax.y
        // and the two top ones uvMin.y.
        const Vec2 uv[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}, q.uvMin};
        quad(out, p, uv, rgba, edge);
    }
}

}  // namespace

void EffectMesh::particles(const ParticleSystem& system, Vec3 cameraRight, Vec3 cameraUp, Color tint,
                           std::vector<Vertex>& out) {
    bool flat = system.renderMode == ParticleSystem::RenderMode::horizontal;
    Vec3 right = flat ? Vec3::right() : cameraRight;
    Vec3 up = flat ? Vec3::forward() : cameraUp;
    static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const ParticleSystem::Particle& p : system.particles()) {
        // Particles that would not show add no vertices, so the output can be shorter than six a
        // particle.
        if (p.size <= 0 || p.color.a <= 0) continue;
        Vec3 c = system.worldPosition(p);
        Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const Vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
        uint8_t rgba[4];
        storeColor(rgba, multiply(tint, p.color));
        quad(out, corners, kUv, rgba, -1);
    }
}

void EffectMesh::ribbon(std::span<const RibbonPoint> points, Vec3 eye, std::vector<Vertex>& out) {
    // A single point has no direction and would make `last` zero; with no points, size() - 1 would
    // wrap round.
    if (points.size() < 2) return;
    // edgeAt() carries this from one point to the next, so it has to be called in point order. The
    // starting value serves until a point yields a usable direction.
    Vec3 side = Vec3::right();
    auto edgeAt = [&](size_t i, Vec3& left, Vec3& rightEdge) {
        // 1. The ribbon's direction here, from its neighbours.
        Vec3 next = points[i + 1 < points.size() ? i + 1 : i].position;
        // At either end the point stands in for its missing neighbour, leaving the direction of
        // the one segment there; inner points take the line between both neighbours, which evens
        // out the bend.
        Vec3 prev = points[i > 0 ? i - 1 : i].position;
        // 2. Across it, in the plane that faces the eye; a point seen end-on keeps the last.
        Vec3 across = cross(next - prev, eye - points[i].position).normalized();
        if (across.sqrLength() > 0) side = across;
        Vec3 half = side * (points[i].width * 0.5f);
        left = points[i].position - half;
        rightEdge = points[i].position + half;
    };
    Vec3 l0, r0, l1, r1;
    edgeAt(0, l0, r0);
    float last = static_cast<float>(points.size() - 1);
    for (size_t i = 1; i < points.size(); ++i) {
        edgeAt(i, l1, r1);
        float u0 = static_cast<float>(i - 1) / last, u1 = static_cast<float>(i) / last;
        uint8_t c0[4], c1[4];
        storeColor(c0, points[i - 1].color);
        storeColor(c1, points[i].color);
        const Vec3 p[6] = {l0, r0, r1, l0, r1, l1};
        const Vec2 uv[6] = {{u0, 0}, {u0, 1}, {u1, 1}, {u0, 0}, {u1, 1}, {u1, 0}};
        const uint8_t* col[6] = {c0, c0, c1, c0, c1, c1};
        for (int k = 0; k < 6; ++k) {
            Vertex& v = out.emplace_back();
            v.position = p[k];
            v.uv = uv[k];
            for (int j = 0; j < 4; ++j) v.color[j] = col[k][j];
        }
        // The far edge of this segment is the near edge of the next, so both use identical
        // positions and no crack opens between them.
        l0 = l1;
        r0 = r1;
    }
}

void EffectMesh::label(const Label3D& label, const FontAtlas& font, Vec3 cameraRight, Vec3 cameraUp,
                       std::vector<TextLayout::Quad>& scratch, std::vector<Vertex>& out) {
    if (label.text.empty() || label.color.a <= 0) return;
    const Transform& t = label.transform();
    // Facing along its forward axis, the text reads for someone looking back at it.
    Vec3 right = label.faceCamera ? cameraRight : -t.right();
    Vec3 up = label.faceCamera ? cameraUp : t.up();
    // Of the object's scale only the vertical part sets the text's size; a zero or negative result
    // draws nothing.
    float lineHeight = label.size * t.lossyScale().y;
    if (lineHeight <= 0) return;
    scratch.clear();
    // A box of no size at the object: alignment is about its position.
    TextLayout::layout(font, label.text, lineHeight, label.align, {0, 0}, scratch);
    Vec3 origin = t.position();
    if (label.outline) {
        Color rim = label.outlineColor;
        rim.a *= label.color.a;
        glyphQuads(out, scratch, origin, right, up, rim, UiMesh::outlineThreshold(font));
    }
    // The same quads as the rim, with another colour and threshold. onEdge is a byte and the
    // threshold runs 0..1, so 128 becomes about 0.502.
    glyphQuads(out, scratch, origin, right, up, label.color, static_cast<float>(font.onEdge()) / 255.0f);
}

}  // namespace weave
