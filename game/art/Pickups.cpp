// The two pickups on the road: a stack of gold coins and a green box with white crosses.

#include <array>

#include "engine/render/Mesh.h"
#include "game/art/Art.h"
#include "game/art/Cache.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Shapes.h"

namespace art {

using weave::Vec3;

namespace {

constexpr float kCoinRadius = 0.3f;
constexpr float kCoinThickness = 0.09f;

void addCoinStack(MeshBuilder& b, float x, float z, int coins, int stackIndex) {
    for (int i = 0; i < coins; ++i) {
        // A small fixed wobble per coin so a stack does not read as one cylinder.
        float dx = 0.025f * static_cast<float>(((i + stackIndex) * 7) % 5 - 2) * 0.5f;
        float dz = 0.025f * static_cast<float>(((i + 2 * stackIndex) * 3) % 5 - 2) * 0.5f;
        b.paint(i % 2 == 0 ? Swatch::Gold : Swatch::GoldDark);
        addFrustum(b, {x + dx, kCoinThickness * static_cast<float>(i), z + dz}, kCoinRadius, kCoinRadius,
                   kCoinThickness, 10);
    }
}

Look makeMoneyPack(Cache& cache) {
    MeshBuilder b;
    addCoinStack(b, -0.3f, -0.17f, 5, 0);
    addCoinStack(b, 0.3f, -0.17f, 4, 1);
    addCoinStack(b, 0.0f, 0.35f, 6, 2);
    b.centerOnOrigin();
    return b.buildLook(cache, "moneyPack");
}

/// A plus sign on a box face of centre `c`, spanned by the unit axes `a` and `up`.
void addCross(MeshBuilder& b, Vec3 c, Vec3 a, Vec3 up, Vec3 outward) {
    constexpr float kArm = 0.34f, kBar = 0.12f;
    auto rect = [&](float a0, float a1, float u0, float u1) {
        addPanel(b, {c + a * a0 + up * u0, c + a * a1 + up * u0, c + a * a1 + up * u1, c + a * a0 + up * u1},
                 outward);
    };
    rect(-kBar, kBar, -kArm, kArm);
    rect(-kArm, -kBar, -kBar, kBar);
    rect(kBar, kArm, -kBar, kBar);
}

Look makeHealthPack(Cache& cache) {
    constexpr float h = 0.55f;  // half the box
    MeshBuilder b;
    b.paint(Swatch::HealthGreen);
    addBox(b, Vec3::zero(), {2 * h, 2 * h, 2 * h});
    b.paint(Swatch::HealthDark);
    addBlock(b, {-h - 0.03f, h - 0.2f, -h - 0.03f}, {h + 0.03f, h - 0.1f, h + 0.03f});
    addBlock(b, {-0.25f, h, -0.06f}, {0.25f, h + 0.12f, 0.06f});

    constexpr float lift = 0.035f;
    b.paint(Swatch::White);
    float y = -0.08f;  // below the lid band
    addCross(b, {0, y, h + lift}, Vec3::right(), Vec3::up(), Vec3::forward());
    addCross(b, {0, y, -h - lift}, Vec3::right(), Vec3::up(), Vec3::back());
    addCross(b, {h + lift, y, 0}, Vec3::forward(), Vec3::up(), Vec3::right());
    addCross(b, {-h - lift, y, 0}, Vec3::forward(), Vec3::up(), -Vec3::right());
    b.centerOnOrigin();
    return b.buildLook(cache, "healthPack");
}

Look makeCoin(Cache& cache) {
    MeshBuilder b;
    b.paint(Swatch::GoldDark);
    addCylinderX(b, Vec3::zero(), kCoinRadius, kCoinThickness, 16);
    b.paint(Swatch::Gold);
    addCylinderX(b, Vec3::zero(), kCoinRadius * 0.72f, kCoinThickness * 1.3f, 16);
    return b.buildLook(cache, "coin");
}

}  // namespace

Look coin(Cache& cache) {
    return once(cache.coin, [&] { return makeCoin(cache); });
}

Look moneyPack(Cache& cache) {
    return once(cache.moneyPack, [&] { return makeMoneyPack(cache); });
}

Look healthPack(Cache& cache) {
    return once(cache.healthPack, [&] { return makeHealthPack(cache); });
}

}  // namespace art
