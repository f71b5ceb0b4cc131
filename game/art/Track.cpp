// The road, its walls, lane pads and lamps.

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Mesh.h"
#include "game/art/Art.h"
#include "game/art/Cache.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Shapes.h"

namespace art {

using weave::Vec3;

namespace {

// Depth of the slab's underside; with its top at -kMarkingLift, the asphalt is 0.18 thick.
constexpr float kRoadDepth = 0.2f;
/// The asphalt sits this far below y = 0 so the markings on top stay inside the bounds
/// without fighting the surface for depth.
constexpr float kMarkingLift = 0.02f;
constexpr float kLineWidth = 0.18f;
constexpr float kEdgeLineInset = 0.35f;
/// A dash and its gap; segments hold a whole number of them so dashes line up across joints.
constexpr float kDashPeriod = 6.0f;

// makeLampPost and makeLampHead build separate meshes from these two values, so both must keep
// using them for the glowing head to stay under its housing.
constexpr float kLampHeight = 7.0f;
constexpr float kLampReach = 2.4f;

// --- road -------------------------------------------------------------------------------------

void addAsphalt(MeshBuilder& b, float width, float length) {
    b.paint(Swatch::Asphalt);
    addBlock(b, {-width * 0.5f, -kRoadDepth, -length * 0.5f}, {width * 0.5f, -kMarkingLift, length * 0.5f});
}

void addEdgeLines(MeshBuilder& b, float width, float length) {
    // The lower limit keeps inner at zero or above, so on a very narrow road the two lines meet in
    // the middle instead of crossing. At width 10 each line runs from 4.47 to 4.65 off the centre.
    float outer = std::max(kLineWidth, width * 0.5f - kEdgeLineInset);
    float inner = outer - kLineWidth;
    b.paint(Swatch::OffWhite);
    addDecal(b, -outer, -length * 0.5f, -inner, length * 0.5f, 0);
    addDecal(b, inner, -length * 0.5f, outer, length * 0.5f, 0);
}

void addLaneDashes(MeshBuilder& b, float width, float length, int lanes) {
    // Rounds to whole dashes, then stretches the period to fit: length 20 gives 3 dashes with a
    // period of 6.67. Each dash fills the middle half of its period, so a quarter period stays
    // empty at either end and two joined segments of equal length form one full gap.
    int dashes = std::max(1, static_cast<int>(std::lround(length / kDashPeriod)));
    float period = length / static_cast<float>(dashes);
    b.paint(Swatch::OffWhite);
    // Starts at 1 because only the borders between lanes are dashed: width 9 with 3 lanes gives x
    // = -1.5 and 1.5, and a single lane gives none.
    for (int lane = 1; lane < lanes; ++lane) {
        float x = -width * 0.5f + width * static_cast<float>(lane) / static_cast<float>(lanes);
        for (int d = 0; d < dashes; ++d) {
            float z = -length * 0.5f + period * (static_cast<float>(d) + 0.5f);
            addDecal(b, x - kLineWidth * 0.5f, z - period * 0.25f, x + kLineWidth * 0.5f, z + period * 0.25f,
                     0);
        }
    }
}

Look makeRoad(Cache& cache, float width, float length, int lanes) {
    MeshBuilder b;
    addAsphalt(b, width, length);
    addEdgeLines(b, width, length);
    addLaneDashes(b, width, length, std::max(1, lanes));
    return b.buildLook(cache, "road");
}

// --- wall -------------------------------------------------------------------------------------

/// Centred on the origin like a box, so it shares its object with a box collider.
Look makeSideWall(Cache& cache, float height, float thickness, float length) {
    MeshBuilder b;
    float half = length * 0.5f, bottom = -height * 0.5f, top = height * 0.5f;
    // Both limits scale down with low walls, so the concrete between kerb and cap keeps a positive
    // height for any positive wall height. Height 1 gives 0.3 of kerb, 0.6 of concrete and 0.1 of
    // cap.
    float kerb = std::min(0.3f, height * 0.35f);
    float cap = std::min(0.1f, (height - kerb) * 0.3f);

    // Kerb blocks alternate red and white; an even count keeps the pattern across joints.
    int blocks = std::max(2, 2 * static_cast<int>(std::lround(length / 4.0f)));
    // Blocks come out near 2 units long: length 10 rounds to 3 pairs, so 6 blocks of 1.67.
    float step = length / static_cast<float>(blocks);
    for (int i = 0; i < blocks; ++i) {
        b.paint(i % 2 == 0 ? Swatch::KerbRed : Swatch::KerbWhite);
        float z0 = -half + step * static_cast<float>(i);
        addBlock(b, {-thickness * 0.5f, bottom, z0}, {thickness * 0.5f, bottom + kerb, z0 + step});
    }
    b.paint(Swatch::Concrete);
    // Only the kerb takes the full thickness. The concrete takes 60% of it and the cap 76%, so the
    // cap overhangs on both sides.
    addBlock(b, {-thickness * 0.3f, bottom + kerb, -half}, {thickness * 0.3f, top - cap, half});
    b.paint(Swatch::LightGrey);
    addBlock(b, {-thickness * 0.38f, top - cap, -half}, {thickness * 0.38f, top, half});
    return b.buildLook(cache, "sideWall");
}

// --- lamp -------------------------------------------------------------------------------------

/// Built leaning towards +x; the right side's lamp is its mirror.
Look makeLampPost(Cache& cache, bool leftSide) {
    MeshBuilder b;
    b.setMirrorX(!leftSide);
    b.paint(Swatch::LampPole);
    addBox(b, {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    addFrustum(b, {0, 0.5f, 0}, 0.16f, 0.11f, kLampHeight - 0.5f, 8);
    float t = 0.09f;
    // Corners go round the lower face, then the upper one in the same order. The arm starts at x =
    // -0.1, behind the pole's axis and below its top, so the two overlap without a gap.
    addHexahedron(b, {{{-0.1f, kLampHeight - 0.35f, -t},
                       {kLampReach, kLampHeight + 0.25f, -t},
                       {kLampReach, kLampHeight + 0.25f, t},
                       {-0.1f, kLampHeight - 0.35f, t},
                       {-0.1f, kLampHeight - 0.1f, -t},
                       {kLampReach, kLampHeight + 0.45f, -t},
                       {kLampReach, kLampHeight + 0.45f, t},
                       {-0.1f, kLampHeight - 0.1f, t}}});
    b.paint(Swatch::LampHousing);
    addBox(b, {kLampReach, kLampHeight + 0.35f, 0}, {1.0f, 0.22f, 0.5f});
    return b.buildLook(cache, leftSide ? "lampPostLeft" : "lampPostRight");
}

MeshPtr makeLampHead(bool leftSide) {
    MeshBuilder b;
    b.setMirrorX(!leftSide);
    b.paint(lampGlowColor());
    // Spans y 7.14 to 7.24, so its top meets the underside of the housing built in makeLampPost.
    // Moving either box means moving the other.
    addBox(b, {kLampReach, kLampHeight + 0.19f, 0}, {0.8f, 0.1f, 0.38f});
    return b.build(leftSide ? "lampHeadLeft" : "lampHeadRight");
}

}  // namespace

Look roadSegment(Cache& cache, float width, float length, int lanes) {
    // The key holds each argument that shapes the mesh. A new parameter must join it, or calls
    // that differ only there would share one road.
    return cached(cache.roads, std::tuple{width, length, lanes},
                  [&] { return makeRoad(cache, width, length, lanes); });
}

Look sideWall(Cache& cache, float height, float thickness, float length) {
    return cached(cache.sideWalls, std::tuple{height, thickness, length},
                  [&] { return makeSideWall(cache, height, thickness, length); });
}

MeshPtr lanePad(Cache& cache, float width, float length) {
    return cached(cache.lanePads, std::tuple{width, length}, [&] {
        MeshBuilder b;
        b.paint(weave::Color{1, 1, 1, 0.25f});
        // Starts at y = 0, level with the markings and above the asphalt's top at -0.02.
        addBlock(b, {-width * 0.5f, 0, -length * 0.5f}, {width * 0.5f, 0.02f, length * 0.5f});
        return b.build("lanePad");
    });
}

Look lampPost(Cache& cache, bool leftSide) {
    // Index 0 is the right lamp and 1 the left. Both are stored together, so testing the first is
    // enough.
    if (!cache.lampPosts[0]) cache.lampPosts = {makeLampPost(cache, false), makeLampPost(cache, true)};
    return cache.lampPosts[leftSide ? 1 : 0];
}

MeshPtr lampHead(Cache& cache, bool leftSide) {
    if (!cache.lampHeads[0]) cache.lampHeads = {makeLampHead(false), makeLampHead(true)};
    return cache.lampHeads[leftSide ? 1 : 0];
}

weave::Color lampGlowColor() { return {1.0f, 0.84f, 0.55f}; }

}  // namespace art
