// Cars: a body shape assembled from its plan and painted in one body colour. The player's
// characters each take the shape and bright colour their table row names; traffic reuses the
// everyday shapes in muted colours so the player's car always stands out.

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/render/Mesh.h"
#include "game/art/Art.h"
#include "game/art/Cache.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Shapes.h"
#include "game/art/VehicleBodies.h"

namespace art {

using weave::Vec2;
using weave::Vec3;

namespace {

// A row's position is the variant number that trafficCar takes, so reordering rows changes which
// car a number gives.
constexpr std::array<CarStyle, 8> kTraffic = {{
    {BodyShape::Sedan, Swatch::MutedSlate},
    {BodyShape::Hatchback, Swatch::MutedRose},
    {BodyShape::Van, Swatch::MutedBeige},
    {BodyShape::Pickup, Swatch::MutedOlive},
    {BodyShape::Suv, Swatch::MutedSteel},
    {BodyShape::Sedan, Swatch::MutedTeal},
    {BodyShape::Hatchback, Swatch::MutedMaroon},
    {BodyShape::Suv, Swatch::MutedTan},
}};

constexpr int kWheelSides = 8;
constexpr float kTyreWidth = 0.32f;
constexpr float kLampInset = 0.28f;

// Shared by addLights and carTrailAnchor, so trails stay lined up with the tail lights.
float lampX(const BodyPlan& p) { return p.halfWidth - kLampInset; }

// --- body and cabin ---------------------------------------------------------------------------

std::array<Vec3, 8> cabinCorners(const BodyPlan& p) {
    // The bottom four corners come first, then the top four, each ring running left rear, right
    // rear, right front, left front. addWindows picks its faces by these indices, so the order
    // must not change.
    float wb = p.cabinHalfWidthBottom, wt = p.cabinHalfWidthTop;
    return {{{-wb, p.cabinBottom, p.cabinRearBottom},
             {wb, p.cabinBottom, p.cabinRearBottom},
             {wb, p.cabinBottom, p.cabinFrontBottom},
             {-wb, p.cabinBottom, p.cabinFrontBottom},
             {-wt, p.cabinTop, p.cabinRearTop},
             {wt, p.cabinTop, p.cabinRearTop},
             {wt, p.cabinTop, p.cabinFrontTop},
             {-wt, p.cabinTop, p.cabinFrontTop}}};
}

// Takes the normal from the edges at q[0] and flips it if it points towards the inside point. The
// corners must go round the face, but either direction works, which lets addWindows list left and
// right alike.
Vec3 faceNormal(const std::array<Vec3, 4>& q, Vec3 inside) {
    Vec3 n = cross(q[1] - q[0], q[3] - q[0]).normalized();
    Vec3 mid = (q[0] + q[1] + q[2] + q[3]) / 4.0f;
    return dot(n, mid - inside) < 0 ? -n : n;
}

void addBodyAndCabin(MeshBuilder& b, const BodyPlan& p, Swatch body) {
    b.paint(body);
    addPrismX(b, p.profile, -p.halfWidth, p.halfWidth);
    addHexahedron(b, cabinCorners(p));
}

void addWindows(MeshBuilder& b, const BodyPlan& p) {
    auto c = cabinCorners(p);
    Vec3 inside{0, (p.cabinBottom + p.cabinTop) * 0.5f, (p.cabinRearBottom + p.cabinFrontBottom) * 0.5f};
    // Each face starts at a bottom corner, runs along the bottom edge and then up. That makes u go
    // rear to front on the sides and left to right on the front and rear, as WindowPane expects,
    // so one pane fits both sides.
    const std::array<Vec3, 4> left{c[0], c[3], c[7], c[4]};
    const std::array<Vec3, 4> right{c[1], c[2], c[6], c[5]};
    const std::array<Vec3, 4> front{c[3], c[2], c[6], c[7]};
    const std::array<Vec3, 4> rear{c[0], c[1], c[5], c[4]};
    // Holds the glass just off the cabin face so the two don't fight for depth.
    constexpr float kLift = 0.012f;

    b.paint(Swatch::Glass);
    for (const WindowPane& w : p.sidePanes) {
        addInsetPanel(b, left, w.u0, w.u1, w.v0, w.v1, faceNormal(left, inside), kLift);
        addInsetPanel(b, right, w.u0, w.u1, w.v0, w.v1, faceNormal(right, inside), kLift);
    }
    addInsetPanel(b, front, 0.07f, 0.93f, 0.1f, 0.88f, faceNormal(front, inside), kLift);
    if (p.rearWindow) addInsetPanel(b, rear, 0.1f, 0.9f, 0.25f, 0.85f, faceNormal(rear, inside), kLift);
}

// --- wheels, lights and bumpers ---------------------------------------------------------------

void addWheel(MeshBuilder& b, float x, float z, float radius) {
    // A flat of the octagon rests on y = 0.
    float y = radius * std::cos(weave::kPi / kWheelSides);
    b.paint(Swatch::Tyre);
    addCylinderX(b, {x, y, z}, radius, kTyreWidth, kWheelSides);

    // Puts the rim 0.01 beyond the tyre's outer face, on the side away from the car, which the
    // sign of x decides.
    float outer = x + (x < 0 ? -1.0f : 1.0f) * (kTyreWidth * 0.5f + 0.01f);
    std::array<Vec3, kWheelSides> hub;
    for (int i = 0; i < kWheelSides; ++i) {
        // The half step turns the rim so that it has a flat at the bottom like the tyre: corners 3
        // and 4 fall at 157.5 and 202.5 degrees, where the cosines are equal.
        float a = 2.0f * weave::kPi * (static_cast<float>(i) + 0.5f) / kWheelSides;
        hub[static_cast<size_t>(i)] = {outer, y + std::cos(a) * radius * 0.55f,
                                       z + std::sin(a) * radius * 0.55f};
    }
    b.paint(Swatch::Rim);
    addPanel(b, hub, {x < 0 ? -1.0f : 1.0f, 0, 0});
}

void addWheels(MeshBuilder& b, const BodyPlan& p) {
    // With a half width of 0.92 the wheel centre is at 0.82 and the tyre reaches 0.98, so it
    // stands 0.06 proud of the body.
    float x = p.halfWidth - 0.1f;
    for (float z : {p.frontAxle, p.rearAxle}) {
        addWheel(b, -x, z, p.wheelRadius);
        addWheel(b, x, z, p.wheelRadius);
    }
}

void addLights(MeshBuilder& b, const BodyPlan& p) {
    float y = p.lightHeight, x = lampX(p);
    float zf = p.frontZ + 0.01f, zr = p.rearZ - 0.01f;
    for (float s : {-1.0f, 1.0f}) {
        float cx = s * x;
        b.paint(Swatch::Headlight);
        addPanel(b,
                 {{cx - 0.17f, y - 0.07f, zf},
                  {cx + 0.17f, y - 0.07f, zf},
                  {cx + 0.17f, y + 0.07f, zf},
                  {cx - 0.17f, y + 0.07f, zf}},
                 Vec3::forward());
        b.paint(Swatch::TailLight);
        addPanel(b,
                 {{cx - 0.15f, y - 0.07f, zr},
                  {cx + 0.15f, y - 0.07f, zr},
                  {cx + 0.15f, y + 0.07f, zr},
                  {cx - 0.15f, y + 0.07f, zr}},
                 Vec3::back());
    }
    // Stops 0.07 short of the headlights' inner edges: for a half width of 0.92 the lamps sit at
    // 0.64, their inner edges at 0.47 and this panel ends at 0.40.
    float g = x - 0.24f;
    b.paint(Swatch::DarkGrey);
    addPanel(b, {{-g, y - 0.09f, zf}, {g, y - 0.09f, zf}, {g, y + 0.05f, zf}, {-g, y + 0.05f, zf}},
             Vec3::forward());
}

void addBumpers(MeshBuilder& b, const BodyPlan& p) {
    // Parts find their height by position in the profile: bumpers read point 0, the scoop and
    // stripes point 3, the stripes also point 4, and the spoiler and pickup bed the last.
    // Reordering a plan's points moves these parts, and stripes need at least five points.
    float y0 = p.profile[0].y, w = p.halfWidth + 0.02f;
    b.paint(Swatch::DarkGrey);
    addBlock(b, {-w, y0, p.frontZ - 0.1f}, {w, y0 + 0.12f, p.frontZ + 0.07f});
    addBlock(b, {-w, y0, p.rearZ - 0.07f}, {w, y0 + 0.12f, p.rearZ + 0.1f});
}

// --- extras -----------------------------------------------------------------------------------

void addSpoiler(MeshBuilder& b, const BodyPlan& p, Swatch body) {
    float top = p.profile.back().y;
    float z = p.rearZ + 0.2f;
    b.paint(Swatch::DarkGrey);
    for (float x : {-0.6f, 0.6f})
        addBlock(b, {x - 0.05f, top, z - 0.06f}, {x + 0.05f, top + 0.28f, z + 0.06f});
    b.paint(body);
    // Rests on the two posts, with its rear edge flush with rearZ.
    addBlock(b, {-p.halfWidth, top + 0.28f, z - 0.2f}, {p.halfWidth, top + 0.34f, z + 0.18f});
}

void addHoodScoop(MeshBuilder& b, const BodyPlan& p) {
    // Sunk slightly into the hood so no gap shows beneath the scoop.
    float y = p.profile[3].y - 0.005f;
    // The scoop is tall at the cabin end and low at the front. frontZ must be more than 1.1 ahead
    // of cabinFrontBottom, or z1 falls behind z0 and the shape turns inside out.
    float z0 = p.cabinFrontBottom + 0.4f, z1 = p.frontZ - 0.7f;
    b.paint(Swatch::DarkGrey);
    addHexahedron(b, {{{-0.3f, y, z0},
                       {0.3f, y, z0},
                       {0.3f, y, z1},
                       {-0.3f, y, z1},
                       {-0.26f, y + 0.16f, z0},
                       {0.26f, y + 0.16f, z0},
                       {0.26f, y + 0.04f, z1},
                       {-0.26f, y + 0.04f, z1}}});
}

void addStripes(MeshBuilder& b, const BodyPlan& p) {
    b.paint(Swatch::Stripe);
    for (float x : {-0.2f, 0.2f}) {
        float x0 = x - 0.08f, x1 = x + 0.08f;
        // The hood stripe comes in two pieces that stop 0.02 short of the ends of addHoodScoop's
        // block, so changing the scoop's length means changing these offsets too. The gap is there
        // even on a plan without a scoop.
        addDecal(b, x0, p.cabinFrontBottom + 0.02f, x1, p.cabinFrontBottom + 0.38f, p.profile[3].y + 0.01f);
        addDecal(b, x0, p.frontZ - 0.68f, x1, p.profile[3].x - 0.02f, p.profile[3].y + 0.01f);
        addDecal(b, x0, p.rearZ + 0.02f, x1, p.cabinRearBottom - 0.02f, p.profile[4].y + 0.01f);
        addDecal(b, x0, p.cabinRearTop + 0.05f, x1, p.cabinFrontTop - 0.05f, p.cabinTop + 0.01f);
    }
}

void addPickupBed(MeshBuilder& b, const BodyPlan& p, Swatch body) {
    float y0 = p.profile.back().y, y1 = y0 + 0.28f;
    float z0 = p.rearZ, z1 = p.cabinRearBottom - 0.02f;
    float w = p.halfWidth;
    b.paint(Swatch::DarkGrey);
    addDecal(b, -w + 0.1f, z0 + 0.1f, w - 0.1f, z1, y0 + 0.005f);
    b.paint(body);
    addBlock(b, {-w, y0, z0}, {-w + 0.1f, y1, z1});
    addBlock(b, {w - 0.1f, y0, z0}, {w, y1, z1});
    // Fits between the side walls rather than overlapping them. The bed has no front wall, as the
    // cabin's back closes it.
    addBlock(b, {-w + 0.1f, y0, z0}, {w - 0.1f, y1, z0 + 0.1f});
}

void addRoofRack(MeshBuilder& b, const BodyPlan& p) {
    float y = p.cabinTop;
    float w = p.cabinHalfWidthTop - 0.08f;
    float z0 = p.cabinRearTop + 0.15f, z1 = p.cabinFrontTop - 0.15f;
    b.paint(Swatch::DarkGrey);
    for (float x : {-w, w}) addBlock(b, {x - 0.04f, y, z0}, {x + 0.04f, y + 0.1f, z1});
    // The crossbars lie on top of the rails, 0.3 in from the rail ends.
    for (float z : {z0 + 0.3f, z1 - 0.3f}) addBlock(b, {-w, y + 0.1f, z - 0.04f}, {w, y + 0.15f, z + 0.04f});
}

void addExtras(MeshBuilder& b, const BodyPlan& p, Swatch body) {
    if (p.extras & kSpoiler) addSpoiler(b, p, body);
    if (p.extras & kHoodScoop) addHoodScoop(b, p);
    if (p.extras & kStripes) addStripes(b, p);
    if (p.extras & kPickupBed) addPickupBed(b, p, body);
    if (p.extras & kRoofRack) addRoofRack(b, p);
}

Look makeCar(Cache& cache, const CarStyle& style, const char* role) {
    const BodyPlan& p = bodyPlan(style.shape);
    MeshBuilder b;
    addBodyAndCabin(b, p, style.body);
    addWindows(b, p);
    addWheels(b, p);
    addLights(b, p);
    addBumpers(b, p);
    // Each step sets its own paint before adding shapes, so a new one must do the same or it takes
    // the colour left by the step before.
    addExtras(b, p, style.body);
    return b.buildLook(cache, std::string(role) + "_" + p.name);
}

/// Any index picks a car: out-of-range ones wrap round.
size_t wrapIndex(int index, size_t count) {
    // The remainder keeps the sign of index, so adding n is what brings negatives into range: with
    // 8 cars, -1 becomes 7 and 17 becomes 1. The count must not be zero.
    int n = static_cast<int>(count);
    return static_cast<size_t>(((index % n) + n) % n);
}

}  // namespace

int trafficCarVariants() { return static_cast<int>(kTraffic.size()); }
Look trafficCar(Cache& cache, int variant) {
    // Made together, in the table's order.
    if (cache.trafficCars.empty()) {
        cache.trafficCars.reserve(kTraffic.size());
        for (const CarStyle& style : kTraffic) cache.trafficCars.push_back(makeCar(cache, style, "traffic"));
    }
    return cache.trafficCars[wrapIndex(variant, cache.trafficCars.size())];
}

Look car(Cache& cache, CarStyle style) {
    // Shape and body colour are the two style fields makeCar reads; any other that affects the
    // mesh must join the key.
    return cached(cache.cars, std::pair{style.shape, style.body},
                  [&] { return makeCar(cache, style, "character"); });
}

Vec3 carTrailAnchor(BodyShape shape, bool left) {
    const BodyPlan& p = bodyPlan(shape);
    // Left is negative x. The point lies 0.01 behind the tail light panels.
    return {left ? -lampX(p) : lampX(p), p.lightHeight, p.rearZ - 0.02f};
}

weave::Color wreckColor() { return {0.3f, 0.28f, 0.27f, 1}; }

}  // namespace art
