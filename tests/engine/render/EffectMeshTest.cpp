/*
 * Checks the triangles built for particles, ribbons and 3D labels by measuring the vertices
 * themselves, with no drawing involved. Each quad is six vertices, two triangles, so sizes are
 * counted in sixes. Camera axes or an eye position go in as plain vectors, and dot products
 * against the view direction show whether a quad lies in the intended plane. The sign of a
 * vertex's edge value separates the kinds: negative for particles, zero or more for text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/EffectMesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TestFont.h"
#include "engine/ui/Label3D.h"

using namespace weave;

namespace {

/// A still burst of `count` particles of size 2 at the effect's object.
ParticleSystem& burst(World& world, int count, ParticleSystem::RenderMode mode) {
    // The object is switched off while the component is set up, so the burst starts with these
    // settings and not with the defaults. Zero speed and zero radius keep the particles exactly at
    // the object's position.
    SceneObject* obj = world.createObject("effect");
    obj->transform().setPosition({5, 1, 20});
    obj->setActive(false);
    auto* ps = obj->addComponent<ParticleSystem>();
    ps->burstCount = count;
    ps->emissionRate = 0;
    ps->startSpeed = 0;
    ps->startSize = 2;
    ps->shapeRadius = 0;
    ps->startColor = {1, 0.5f, 0, 1};
    ps->renderMode = mode;
    obj->setActive(true);
    return *ps;
}

}  // namespace

TEST(EffectMeshParticles, BillboardsFaceTheCameraAndFlatQuadsLieOnTheGround) {
    World world;
    // A camera pitched down: its right and up axes.
    Quat look = Quat::euler({20, 0, 0});
    Vec3 right = look.rotate(Vec3::right()), up = look.rotate(Vec3::up()),
         forward = look.rotate(Vec3::forward());

    ParticleSystem& billboards = burst(world, 3, ParticleSystem::RenderMode::billboard);
    std::vector<EffectMesh::Vertex> out;
    EffectMesh::particles(billboards, right, up, {1, 1, 1, 0.5f}, out);
    ASSERT_EQ(out.size(), 3u * 6u);
    for (size_t q = 0; q < out.size(); q += 6) {
        // The first three vertices are consecutive corners: a to b is one side, and a to c is the
        // diagonal, whose midpoint is the quad's centre.
        Vec3 a = out[q].position, b = out[q + 1].position, c = out[q + 2].position;
        EXPECT_NEAR(dot(b - a, forward), 0, 1e-5f);
        EXPECT_NEAR(dot(c - a, forward), 0, 1e-5f);
        EXPECT_NEAR((b - a).length(), 2, 1e-5f);  // the particle's size across
        Vec3 centre = (a + c) * 0.5f;
        EXPECT_NEAR(distance(centre, {5, 1, 20}), 0, 1e-4f);
    }
    // Colours are the particle's times the tint, stored as bytes: green 0.5 * 1 and alpha 1 * 0.5
    // each give 127.5, rounded up to 128.
    EXPECT_EQ(out[0].color[1], 128);  // the particle's green ...
    EXPECT_EQ(out[0].color[3], 128);  // ... and the tint's alpha
    EXPECT_LT(out[0].edge, 0);

    ParticleSystem& rings = burst(world, 2, ParticleSystem::RenderMode::horizontal);
    out.clear();
    EffectMesh::particles(rings, right, up, Color::white(), out);
    ASSERT_EQ(out.size(), 2u * 6u);
    // The same pitched camera axes are passed in, yet all corners stay at the object's height of
    // 1, so flat quads ignore them.
    for (const auto& v : out) EXPECT_NEAR(v.position.y, 1, 1e-5f);
}

TEST(EffectMeshRibbon, IsAsWideAsEachPointAndTurnsToTheEye) {
    const Vec3 eye{0, 10, -10};
    // Three points make two segments, so two quads. Width and alpha both change along the ribbon,
    // which shows that each end of a quad takes the values of its own point.
    std::vector<EffectMesh::RibbonPoint> points = {
        {{0, 0, 0}, 0.4f, {1, 0, 0, 1}},
        {{0, 0, 2}, 0.2f, {1, 0, 0, 0.5f}},
        {{0, 0, 4}, 0.0f, {1, 0, 0, 0}},
    };
    std::vector<EffectMesh::Vertex> out;
    EffectMesh::ribbon(points, eye, out);
    ASSERT_EQ(out.size(), 2u * 6u);
    // The first quad's near edge spans the first point's width, across the ribbon and
    // square to the line to the eye.
    Vec3 edge = out[1].position - out[0].position;
    EXPECT_NEAR(edge.length(), 0.4f, 1e-5f);
    EXPECT_NEAR(dot(edge, Vec3::forward()), 0, 1e-5f);
    EXPECT_NEAR(dot(edge, (eye - points[0].position).normalized()), 0, 1e-5f);
    EXPECT_EQ(out[0].color[3], 255);
    // Vertex 2 belongs to the second point, whose alpha of 0.5 becomes 128.
    EXPECT_EQ(out[2].color[3], 128);
    // The last point has no width: the ribbon closes to a point there.
    EXPECT_NEAR(distance(out[8].position, out[11].position), 0, 1e-5f);

    // Emptied first, so that the check shows a single point adds nothing: there is no segment to
    // span.
    out.clear();
    EffectMesh::ribbon(std::span(points.data(), 1), eye, out);
    EXPECT_TRUE(out.empty());
}

TEST(EffectMeshLabel, PlacesTextAtItsObjectInTheCameraPlane) {
    REQUIRE_TEST_FONT();
    World world;
    SceneObject* obj = world.createObject("price");
    obj->transform().setPosition({0, 3, 0});
    auto* label = obj->addComponent<Label3D>();
    label->text = "250";
    label->size = 0.7f;
    label->outline = false;
    // Turned half round, the camera's right points along the world's negative x. Text laid out
    // along the world axis instead would fail the checks below.
    Quat look = Quat::euler({10, 180, 0});
    Vec3 right = look.rotate(Vec3::right()), up = look.rotate(Vec3::up()),
         forward = look.rotate(Vec3::forward());
    std::vector<TextLayout::Quad> scratch;
    std::vector<EffectMesh::Vertex> out;

    float width = TextLayout::measure(font, "250", 0.7f);
    // Where the pen starts relative to the object, measured along the camera's right: at it, half
    // the text's width before it, or the full width before it.
    for (auto [align, from] : {std::pair{TextAlign::Left, 0.0f}, std::pair{TextAlign::Center, -width / 2},
                               std::pair{TextAlign::Right, -width}}) {
        label->align = align;
        out.clear();
        EffectMesh::label(*label, font, right, up, scratch, out);
        ASSERT_EQ(out.size(), 3u * 6u);
        float lo = 1e9f;
        for (const auto& v : out) {
            Vec3 d = v.position - Vec3{0, 3, 0};
            EXPECT_NEAR(dot(d, forward), 0, 1e-4f);
            // The smallest distance along the camera's right is the left side of the text.
            lo = std::min(lo, dot(d, right));
            EXPECT_GE(v.edge, 0);
        }
        // The first glyph's cell begins at the aligned pen plus its bearing.
        float bearing = font.glyph('2')->left * 0.7f / font.lineHeight();
        // The bearing is scaled by 0.7 / lineHeight, the same factor that makes one line of the
        // font 0.7 units tall.
        EXPECT_NEAR(lo, from + bearing, 1e-4f) << int(align);
    }
    // An outline doubles the glyphs, rim first.
    label->outline = true;
    out.clear();
    EffectMesh::label(*label, font, right, up, scratch, out);
    ASSERT_EQ(out.size(), 2u * 3u * 6u);
    // With the rim in the first 18 vertices and the fill in the last 18, the fill is drawn over
    // the rim; the rim carries the lower edge value.
    EXPECT_LT(out[0].edge, out[out.size() - 1].edge);
}
