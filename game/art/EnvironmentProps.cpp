/*
 * Builds each roadside prop from boxes, frustums, blobs and panels, added to the caller's
 * MeshBuilder in whatever placement is current. Each paint call colours the shapes after it, so
 * colour and shape calls go in pairs. No state is kept here: variation comes from the caller's
 * rng, so adding, dropping or reordering a draw shifts the rest of that layout. Callers reserve a
 * footprint before drawing, from the same size they pass in, so a prop made wider here may need a
 * larger radius there.
 */
#include "game/art/EnvironmentProps.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/art/Shapes.h"

namespace art::props {

using weave::Random;
using weave::Vec2;
using weave::Vec3;

// --- countryside ------------------------------------------------------------------------------

void roundTree(MeshBuilder& b, Random& rng, float height) {
    b.paint(Swatch::Trunk);
    addFrustum(b, Vec3::zero(), 0.05f * height + 0.1f, 0.035f * height + 0.06f, height * 0.45f, 6);

    // The crown spans about 0.32 to 1.02 of the height, so it swallows the top of the trunk, which
    // ends at 0.45.
    float r = height * 0.33f;
    b.paint(rng.value() < 0.5f ? Swatch::LeafLight : Swatch::LeafDark);
    addBlob(b, {0, height - r, 0}, {r, r * 1.05f, r}, &rng, 0.12f);
    if (rng.value() < 0.5f) {
        // A second, smaller crown to one side breaks the lollipop outline.
        float a = rng.range(0.0f, 2.0f * weave::kPi);
        // This crown reaches 0.6r + 0.65r = 1.25r sideways, about 0.41 of the height, within the
        // half height that scatterTrees reserves.
        float r2 = r * 0.65f;
        addBlob(b, {std::cos(a) * r * 0.6f, height - r * 1.3f, std::sin(a) * r * 0.6f}, {r2, r2, r2}, &rng,
                0.12f);
    }
}

void bush(MeshBuilder& b, Random& rng, float size) {
    b.paint(Swatch::Bush);
    addBlob(b, {0, size * 0.35f, 0}, {size * 0.6f, size * 0.45f, size * 0.55f}, &rng, 0.15f);
}

void fence(MeshBuilder& b, float z0, float z1) {
    b.paint(Swatch::FenceWood);
    // Posts stand about 2.5 apart: a span of 20 gives 9. The minimum of two keeps the division
    // below from hitting zero.
    int posts = std::max(2, static_cast<int>(std::lround((z1 - z0) / 2.5f)) + 1);
    float step = (z1 - z0) / static_cast<float>(posts - 1);
    for (int i = 0; i < posts; ++i) {
        float z = z0 + step * static_cast<float>(i);
        // The end posts stay inside the span so the fence never overhangs its ground.
        z = std::clamp(z, z0 + 0.09f, z1 - 0.09f);
        addBox(b, {0, 0.55f, z}, {0.18f, 1.1f, 0.18f});
    }
    for (float y : {0.45f, 0.85f}) addBlock(b, {-0.05f, y - 0.06f, z0}, {0.05f, y + 0.06f, z1});
}

void barn(MeshBuilder& b, Random& rng) {
    float w = rng.range(5.0f, 6.5f), h = rng.range(3.5f, 4.5f), d = rng.range(7.0f, 9.0f);
    b.paint(Swatch::BarnRed);
    addBlock(b, {-w * 0.5f, 0, -d * 0.5f}, {w * 0.5f, h, d * 0.5f});

    // Gable roof with its ridge along z, overhanging the walls a little.
    float o = 0.3f, ridge = h + w * 0.45f;
    b.paint(Swatch::BarnRoof);
    // Corners go round the bottom, then round the top in the same order. Here the top corners
    // coincide in pairs, which collapses the box into a prism.
    addHexahedron(b, {{{-w * 0.5f - o, h - 0.2f, -d * 0.5f - o},
                       {w * 0.5f + o, h - 0.2f, -d * 0.5f - o},
                       {w * 0.5f + o, h - 0.2f, d * 0.5f + o},
                       {-w * 0.5f - o, h - 0.2f, d * 0.5f + o},
                       {0, ridge, -d * 0.5f - o},
                       {0, ridge, -d * 0.5f - o},
                       {0, ridge, d * 0.5f + o},
                       {0, ridge, d * 0.5f + o}}});

    // A white-framed door on the road side.
    float x = -w * 0.5f;
    b.paint(Swatch::OffWhite);
    addPanel(b,
             {{x - 0.02f, 0, -1.3f}, {x - 0.02f, 0, 1.3f}, {x - 0.02f, 2.8f, 1.3f}, {x - 0.02f, 2.8f, -1.3f}},
             -Vec3::right());
    b.paint(Swatch::BarnRoof);
    // The door sits 0.02 in front of its frame, itself 0.02 off the wall, so that no two faces are
    // coplanar and flicker.
    addPanel(b,
             {{x - 0.04f, 0, -1.1f}, {x - 0.04f, 0, 1.1f}, {x - 0.04f, 2.6f, 1.1f}, {x - 0.04f, 2.6f, -1.1f}},
             -Vec3::right());
}

void hayBale(MeshBuilder& b) {
    b.paint(Swatch::SandLight);
    // Raised by the octagon's apothem, 0.6·cos 22.5° ≈ 0.55, the distance to a flat side rather
    // than to a corner.
    addCylinderX(b, {0, 0.6f * std::cos(weave::kPi / 8.0f), 0}, 0.6f, 1.3f, 8);
}

// --- desert -----------------------------------------------------------------------------------

void rock(MeshBuilder& b, Random& rng, float size) {
    b.paint(rng.value() < 0.5f ? Swatch::RockLight : Swatch::RockDark);
    // Braces evaluate left to right, so the height is drawn before the depth. The centre lies
    // lower than the smallest vertical radius, which sinks the base into the ground.
    addBlob(b, {0, size * 0.3f, 0}, {size, size * rng.range(0.45f, 0.7f), size * rng.range(0.7f, 0.95f)},
            &rng, 0.25f);
}

void cactus(MeshBuilder& b, Random& rng, float height) {
    float r = 0.08f * height + 0.12f;
    b.paint(Swatch::Cactus);
    addFrustum(b, Vec3::zero(), r, r * 0.85f, height, 6);
    // The pointed tip comes on top of `height`: at height 4, r is 0.44 and the cactus ends near
    // 4.3.
    addFrustum(b, {0, height, 0}, r * 0.85f, 0, r * 0.7f, 6);

    // Up to two arms: a short elbow out, then up.
    int arms = rng.range(1, 3);
    // The side flips after each arm, so a second one grows opposite the first. An arm extends to
    // 2.6r + 0.7r = 3.3r, just inside the 3.4r that scatterCacti reserves.
    float side = rng.value() < 0.5f ? 1.0f : -1.0f;
    for (int i = 0; i < arms; ++i, side = -side) {
        float y = height * rng.range(0.35f, 0.6f);
        float reach = r * 2.6f;
        float ar = r * 0.7f;
        b.paint(Swatch::CactusDark);
        // min and max keep the first corner the lower one whichever side the arm is on.
        addBlock(b, {std::min(0.0f, side * reach), y - ar, -ar}, {std::max(0.0f, side * reach), y + ar, ar});
        float up = height * rng.range(0.2f, 0.35f);
        addFrustum(b, {side * reach, y, 0}, ar, ar * 0.8f, up, 6);
    }
}

void mesa(MeshBuilder& b, Random& rng, float size) {
    auto frustumBox = [&](float y0, float y1, Vec2 bottom, Vec2 top) {
        addHexahedron(b, {{{-bottom.x, y0, -bottom.y},
                           {bottom.x, y0, -bottom.y},
                           {bottom.x, y0, bottom.y},
                           {-bottom.x, y0, bottom.y},
                           {-top.x, y1, -top.y},
                           {top.x, y1, -top.y},
                           {top.x, y1, top.y},
                           {-top.x, y1, top.y}}});
    };
    float hx = size * 0.5f, hz = size * rng.range(0.45f, 0.6f);
    // h2 is at least 0.5 of the size, so the upper part always has height above h1.
    float h1 = size * 0.35f, h2 = size * rng.range(0.5f, 0.6f);
    b.paint(Swatch::RockLight);
    frustumBox(0, h1, {hx, hz}, {hx * 0.8f, hz * 0.8f});
    b.paint(Swatch::RockDark);
    frustumBox(h1, h2, {hx * 0.8f, hz * 0.8f}, {hx * 0.65f, hz * 0.65f});
}

// --- snow -------------------------------------------------------------------------------------

void pine(MeshBuilder& b, Random& rng, float height) {
    b.paint(Swatch::Trunk);
    addFrustum(b, Vec3::zero(), 0.04f * height + 0.06f, 0.03f * height + 0.04f, height * 0.3f, 5);

    // Three tiers, each narrower and higher, with a snow cap on the top one.
    b.paint(rng.value() < 0.6f ? Swatch::PineDark : Swatch::Pine);
    float tierHeight = height * 0.42f;
    float top = 0;
    for (int i = 0; i < 3; ++i) {
        // Tier tops fall at 0.62, 0.81 and 1.0 of the height, so the last one ends exactly at
        // `height`.
        float base = height * (0.2f + 0.19f * static_cast<float>(i));
        float radius = height * (0.3f - 0.07f * static_cast<float>(i));
        addFrustum(b, {0, base, 0}, radius, 0, tierHeight, 7);
        top = base + tierHeight;
    }
    // The cap is a little wider than the tier where it starts, so it sits on its surface.
    float topRadius = height * 0.16f;
    float capHeight = tierHeight * 0.3f;
    b.paint(Swatch::Snow);
    // The top tier is a cone, so 0.3 of its height below the tip its radius is 0.3 of its base
    // radius. topRadius repeats the last tier's 0.16 and must follow any change to the loop.
    addFrustum(b, {0, top - capHeight, 0}, topRadius * 0.3f * 1.15f, 0, capHeight * 1.05f, 7);
}

void drift(MeshBuilder& b, Random& rng, float size) {
    b.paint(rng.value() < 0.6f ? Swatch::Snow : Swatch::Ice);
    addBlob(b, {0, -size * 0.1f, 0}, {size * 0.8f, size * 0.45f, size * 1.3f}, &rng, 0.12f);
}

void snowman(MeshBuilder& b) {
    b.paint(Swatch::Snow);
    // The three balls overlap vertically, so no gap shows between them.
    addBlob(b, {0, 0.7f, 0}, {0.8f, 0.75f, 0.8f});
    addBlob(b, {0, 1.8f, 0}, {0.55f, 0.52f, 0.55f});
    addBlob(b, {0, 2.55f, 0}, {0.38f, 0.37f, 0.38f});
    b.paint(Swatch::Black);
    addBox(b, {-0.33f, 2.68f, -0.14f}, {0.08f, 0.08f, 0.08f});
    addBox(b, {-0.33f, 2.68f, 0.14f}, {0.08f, 0.08f, 0.08f});

    // The carrot nose points at the road: a cone laid along -x.
    b.paint(Swatch::Carrot);
    // The roll turns the frustum's upward axis to -x, putting the tip at x = -0.74. The pop keeps
    // it off later shapes.
    b.push({{-0.34f, 2.55f, 0}, weave::Quat::euler({0, 0, 90}), Vec3::one()});
    addFrustum(b, Vec3::zero(), 0.08f, 0, 0.4f, 5);
    b.pop();
}

// --- city -------------------------------------------------------------------------------------

namespace {

// building() picks from these with a literal bound of 4, which must match the number of entries.
constexpr Swatch kFacades[] = {Swatch::BuildingGrey, Swatch::BuildingBrick, Swatch::BuildingBlue,
                               Swatch::BuildingBeige};

/// A grid of windows over one wall, given by its lower corners and height.
void windows(MeshBuilder& b, Random& rng, Vec3 left, Vec3 right, float height, Vec3 outward) {
    float wallWidth = distance(left, right);
    int cols = std::max(1, static_cast<int>((wallWidth - 0.8f) / 2.2f));
    // A 12-high wall gets 3 rows, with sills at 1.4, 4.2 and 7.0; below 4.6 there are none.
    int rows = std::max(0, static_cast<int>((height - 1.8f) / 2.8f));
    // The ends must differ, or this divides by zero.
    Vec3 along = (right - left) / wallWidth;
    Vec3 lift = outward * 0.03f;
    float colStep = wallWidth / static_cast<float>(cols);
    for (int r = 0; r < rows; ++r) {
        float y = 1.4f + 2.8f * static_cast<float>(r);
        for (int c = 0; c < cols; ++c) {
            Vec3 mid = left + along * (colStep * (static_cast<float>(c) + 0.5f)) + lift;
            Vec3 h = along * 0.55f;
            b.paint(rng.value() < 0.55f ? Swatch::WindowLit : Swatch::WindowDark);
            addPanel(b,
                     {mid - h + Vec3{0, y, 0}, mid + h + Vec3{0, y, 0}, mid + h + Vec3{0, y + 1.5f, 0},
                      mid - h + Vec3{0, y + 1.5f, 0}},
                     outward);
        }
    }
}

}  // namespace

void building(MeshBuilder& b, Random& rng, Vec3 size) {
    float hx = size.x * 0.5f, hz = size.z * 0.5f, h = size.y;
    b.paint(kFacades[rng.range(0, 4)]);
    addBlock(b, {-hx, 0, -hz}, {hx, h, hz});
    b.paint(Swatch::Roof);
    addBlock(b, {-hx + 0.3f, h, -hz + 0.3f}, {hx - 0.3f, h + 0.3f, hz - 0.3f});
    // The size test comes first, so small blocks skip this draw. It also keeps the ranges below
    // from inverting.
    if (size.x > 4 && size.z > 4 && rng.value() < 0.6f) {
        b.paint(Swatch::LightGrey);
        // Centred at h + 0.8 and 1.0 high, the box rests on the roof slab's top at h + 0.3.
        addBox(b, {rng.range(-hx + 1.5f, hx - 1.5f), h + 0.8f, rng.range(-hz + 1.5f, hz - 1.5f)},
               {1.6f, 1.0f, 1.4f});
    }

    // The road side (-x) and both ends (±z) face the camera as it drives past.
    windows(b, rng, {-hx, 0, hz}, {-hx, 0, -hz}, h, -Vec3::right());
    windows(b, rng, {-hx, 0, -hz}, {hx, 0, -hz}, h, Vec3::back());
    windows(b, rng, {hx, 0, hz}, {-hx, 0, hz}, h, Vec3::forward());
}

}  // namespace art::props
