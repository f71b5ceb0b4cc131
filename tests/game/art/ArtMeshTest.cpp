/*
 * Checks the generated meshes by their geometry, without drawing anything: exact bounds, flat
 * shading, palette coordinates, mirrored sides, clearance from the road and triangle budgets. Each
 * test builds its looks through a cache of its own, so nothing carries over from one test to the
 * next. The last two tests cover the caching itself: equal requests share one mesh within a cache,
 * and separate worlds share none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/art/Art.h"
#include "game/art/Cache.h"
#include "game/art/Palette.h"
#include "game/art/VehicleBodies.h"
#include "game/scenes/CharacterTable.h"

using namespace weave;

namespace {

// Compares each axis on its own and goes on after a failure, so one report shows all the
// components that are off.
void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct NamedLook {
    std::string name;
    art::Look look;
    // The budget for the whole mesh. Ground props get the largest, 3000, because one mesh holds
    // everything standing on a stretch of ground.
    int maxTriangles;
};

/// Every look the game draws, at the sizes scene builders are likely to ask for.
std::vector<NamedLook> allLooks(art::Cache& cache) {
    std::vector<NamedLook> looks = {
        {"road 3 lanes", art::roadSegment(cache, 12, 60, 3), 500},
        {"road 1 lane", art::roadSegment(cache, 4, 7, 1), 500},
        {"wall", art::sideWall(cache, 1.2f, 0.6f, 60), 500},
        {"lamp left", art::lampPost(cache, true), 200},
        {"lamp right", art::lampPost(cache, false), 200},
        {"money", art::moneyPack(cache), 600},
        {"health", art::healthPack(cache), 200},
    };
    // Variants are counted by the art code, so a newly added car is covered here without a change
    // to the test.
    for (int i = 0; i < art::trafficCarVariants(); ++i)
        looks.push_back({"traffic " + std::to_string(i), art::trafficCar(cache, i), 400});
    for (const CharacterRow& row : kCharacterTable)
        looks.push_back({row.name, art::car(cache, row.look), 400});
    for (int e = 0; e < art::kEnvironmentCount; ++e) {
        // The cast relies on the environments being numbered from 0 without gaps up to
        // kEnvironmentCount.
        auto env = static_cast<art::Environment>(e);
        for (int v = 0; v < art::groundPropVariants(env); ++v) {
            for (bool left : {false, true}) {
                looks.push_back({"props " + std::to_string(e) + "/" + std::to_string(v) + (left ? "L" : "R"),
                                 art::groundProps(cache, env, v, left, 40, 80), 3000});
            }
        }
    }
    return looks;
}

// Compares exactly, with no tolerance, since the coordinates are expected to come straight from
// swatchUv. A coordinate even slightly off the centre is refused.
bool isCellCentre(Vec2 uv) {
    for (int i = 0; i < art::kPaletteColumns * art::kPaletteRows; ++i) {
        if (uv == art::swatchUv(static_cast<art::Swatch>(i))) return true;
    }
    return false;
}

}  // namespace

// Scene code places these pieces by their size, so a mesh that is too large or off centre would
// overlap its neighbours or leave gaps.
TEST(ArtMeshes, SizedMeshesHaveExactlyTheirPromisedBounds) {
    art::Cache cache;
    struct Case {
        const char* name;
        std::shared_ptr<const Mesh> mesh;
        Vec3 min, max;
    };
    // The pieces are centred in x and z, but their heights differ. Roads and ground have their top
    // at y = 0 and reach below it, the lane pad lies on y = 0, and walls and boxes are centred in
    // y too. A wall of 1.2 by 0.6 by 20 thus spans 0.3 either side in x, 0.6 in y and 10 in z.
    const Case cases[] = {
        {"road", art::roadSegment(cache, 12, 60, 3).mesh, {-6, -0.2f, -30}, {6, 0, 30}},
        {"narrow road", art::roadSegment(cache, 3, 5, 1).mesh, {-1.5f, -0.2f, -2.5f}, {1.5f, 0, 2.5f}},
        {"ground plate", art::groundPlate(cache, 30, 60), {-15, -0.1f, -30}, {15, 0, 30}},
        {"side wall", art::sideWall(cache, 1.2f, 0.6f, 20).mesh, {-0.3f, -0.6f, -10}, {0.3f, 0.6f, 10}},
        {"box", art::box(cache, {2, 3, 4}), {-1, -1.5f, -2}, {1, 1.5f, 2}},
        {"lane pad", art::lanePad(cache, 3, 2), {-1.5f, 0, -1}, {1.5f, 0.02f, 1}},
    };
    for (const Case& c : cases) {
        Bounds b = c.mesh->bounds();
        expectNear(b.min(), c.min, c.name);
        expectNear(b.max(), c.max, c.name);
    }
}

// Holds every textured look to one format: the shared palette texture, three unshared corners per
// triangle, one normal per face and white vertex colours.
TEST(ArtMeshes, LooksArePaletteMappedFlatShadedAndCheap) {
    art::Cache cache;
    for (const NamedLook& l : allLooks(cache)) {
        SCOPED_TRACE(l.name);
        const Mesh& m = *l.look.mesh;
        // One texture for all looks is what makes the palette coordinates checked below
        // meaningful.
        ASSERT_EQ(l.look.texture, art::paletteTexture(cache));
        ASSERT_GT(m.positions.size(), 0u);
        ASSERT_EQ(m.positions.size() % 3, 0u);
        // These size checks stop the test before the loop indexes the parallel arrays past their
        // end.
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.colors.size(), m.positions.size());
        ASSERT_EQ(m.indices.size(), m.positions.size());
        EXPECT_LE(static_cast<int>(m.positions.size() / 3), l.maxTriangles);

        for (size_t i = 0; i < m.positions.size(); i += 3) {
            // One flat face: the same normal on all three corners, agreeing with the winding.
            Vec3 n = m.normals[i];
            ASSERT_NEAR(n.length(), 1.0f, 1e-4f) << "triangle " << i / 3;
            // The cross product of two edges gives the direction the corner order faces. If it
            // disagreed with the stored normal, the face would be lit from one side and culled
            // from the other.
            Vec3 winding = cross(m.positions[i + 1] - m.positions[i], m.positions[i + 2] - m.positions[i]);
            // 0.999 allows about 2.5 degrees between the two unit vectors, enough for rounding but
            // not for a smoothed normal.
            ASSERT_GT(dot(winding.normalized(), n), 0.999f) << "triangle " << i / 3;
            for (size_t k = i; k < i + 3; ++k) {
                ASSERT_EQ(m.normals[k], n);
                ASSERT_EQ(m.colors[k], Color::white()) << "looks leave the colour to the material";
                ASSERT_TRUE(isCellCentre(m.uvs[k])) << "uv " << m.uvs[k].x << ", " << m.uvs[k].y;
            }
        }
    }
}

// Covers the meshes that have no texture coordinates and take their colour from the vertices, or
// from a material tinting white ones.
TEST(ArtMeshes, PlainMeshesCarryVertexColoursAndFaceOutward) {
    art::Cache cache;
    const Color red{1, 0, 0, 1};
    auto b = art::box(cache, {1, 2, 3}, red);
    EXPECT_TRUE(b->uvs.empty());
    // Six faces of two triangles with three unshared corners each make 36.
    ASSERT_EQ(b->positions.size(), 36u);
    for (size_t i = 0; i < b->positions.size(); i += 3) {
        EXPECT_EQ(b->colors[i], red);
        // The box is centred on the origin, so the centre of a face is also a vector pointing
        // outward, and an outward normal must have a positive product with it.
        Vec3 centroid = (b->positions[i] + b->positions[i + 1] + b->positions[i + 2]) / 3.0f;
        EXPECT_GT(dot(b->normals[i], centroid), 0) << "face " << i / 3 << " points into the box";
    }
    for (auto mesh :
         {art::groundPlate(cache, 10, 10), art::lanePad(cache, 2, 2), art::lampHead(cache, true)}) {
        EXPECT_TRUE(mesh->uvs.empty()) << mesh->name;
        EXPECT_EQ(mesh->colors.size(), mesh->positions.size()) << mesh->name;
    }
    EXPECT_EQ(art::groundPlate(cache, 10, 10)->colors[0], Color::white()) << "the ground material tints it";
}

// Mirroring flips the sign of x, which also reverses the winding, so the corner order has to be
// turned round to keep faces outward.
TEST(ArtMeshes, RightSideLooksMirrorTheLeftWithFacesStillOutward) {
    art::Cache cache;
    // Matches triangle by triangle through their centres, because the corners of a mirrored
    // triangle may come in another order. A centre at x = 2 must have its partner at x = -2, with
    // y and z unchanged. The triangles themselves must come in the same order in both meshes.
    auto check = [](const Mesh& a, const Mesh& b, const std::string& what) {
        // A failed assertion leaves only this lambda, before b is read out of range; the pairs
        // after it are still checked.
        ASSERT_EQ(a.positions.size(), b.positions.size()) << what;
        for (size_t i = 0; i < a.positions.size(); i += 3) {
            Vec3 ca = (a.positions[i] + a.positions[i + 1] + a.positions[i + 2]) / 3.0f;
            Vec3 cb = (b.positions[i] + b.positions[i + 1] + b.positions[i + 2]) / 3.0f;
            expectNear(cb, {-ca.x, ca.y, ca.z}, what);
            expectNear(b.normals[i], {-a.normals[i].x, a.normals[i].y, a.normals[i].z}, what);
        }
    };
    check(*art::lampPost(cache, true).mesh, *art::lampPost(cache, false).mesh, "lamp post");
    check(*art::lampHead(cache, true), *art::lampHead(cache, false), "lamp head");
    check(*art::groundProps(cache, art::Environment::City, 0, false, 30, 40).mesh,
          *art::groundProps(cache, art::Environment::City, 0, true, 30, 40).mesh, "city props");

    // A left lamp stands left of the road and leans right, over it.
    EXPECT_GT(art::lampHead(cache, true)->bounds().center.x, 1.0f);
}

// Tries a roomy ground and a very small one, where props have little space to keep their distance.
TEST(ArtMeshes, PropsStayOnTheirGroundAndTallOnesKeepClearOfTheRoad) {
    art::Cache cache;
    struct Size {
        float width, length;
    };
    for (Size size : {Size{40, 80}, Size{8, 12}}) {
        for (int e = 0; e < art::kEnvironmentCount; ++e) {
            auto env = static_cast<art::Environment>(e);
            for (int v = 0; v < art::groundPropVariants(env); ++v) {
                for (bool left : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << "env " << e << " variant " << v << (left ? " left" : " right") << " size "
                                 << size.width << "x" << size.length);
                    const Mesh& m = *art::groundProps(cache, env, v, left, size.width, size.length).mesh;
                    // The road runs along the ground's inner edge: +x for the left ground.
                    float roadEdge = left ? size.width * 0.5f : -size.width * 0.5f;
                    for (const Vec3& p : m.positions) {
                        ASSERT_LE(std::fabs(p.x), size.width * 0.5f + 1e-3f);
                        ASSERT_LE(std::fabs(p.z), size.length * 0.5f + 1e-3f);
                        // Low props may stand right at the kerb; anything above 1.5 must keep 3
                        // units away. On a left ground 40 wide the road edge is at x = 20, so tall
                        // points must have x of at most 17; on one 8 wide the limit is 1.
                        if (p.y > 1.5f) {
                            ASSERT_GE(std::fabs(p.x - roadEdge), 3.0f - 1e-3f) << "y " << p.y;
                        }
                    }
                }
            }
        }
    }
}

// Player and traffic cars go through the same checks, so one can stand in for another in size:
// about 1.8 to 2.2 wide, 1 to 2 high and 3.7 to 4.7 long.
TEST(ArtMeshes, CarsShareOneFootprintStandOnTheirWheelsAndFaceForward) {
    art::Cache cache;
    std::vector<art::Look> cars;
    for (const CharacterRow& row : kCharacterTable) cars.push_back(art::car(cache, row.look));
    for (int i = 0; i < art::trafficCarVariants(); ++i) cars.push_back(art::trafficCar(cache, i));
    // Each swatch has its own coordinate, so a vertex's uv tells which part of the car it belongs
    // to.
    Vec2 headlight = art::swatchUv(art::Swatch::Headlight), tailLight = art::swatchUv(art::Swatch::TailLight);
    for (const art::Look& car : cars) {
        SCOPED_TRACE(car.mesh->name);
        Bounds b = car.mesh->bounds();
        EXPECT_NEAR(b.min().y, 0, 1e-4f) << "wheels on y = 0";
        EXPECT_NEAR(b.size().x, 2.0f, 0.2f);
        EXPECT_NEAR(b.size().y, 1.5f, 0.5f);
        EXPECT_NEAR(b.size().z, 4.2f, 0.5f);
        for (size_t i = 0; i < car.mesh->uvs.size(); ++i) {
            // Headlight vertices must lie towards +z and tail lights towards -z, which fixes the
            // driving direction. A car built the wrong way round would pass the size checks but
            // fail here.
            if (car.mesh->uvs[i] == headlight) {
                EXPECT_GT(car.mesh->positions[i].z, 1.5f);
            } else if (car.mesh->uvs[i] == tailLight) {
                EXPECT_LT(car.mesh->positions[i].z, -1.5f);
            }
        }
    }
}

// The anchors depend on the body shape alone, while the bounds come from the finished mesh, so a
// change to a body that forgets its anchors shows up here.
TEST(ArtMeshes, TrailAnchorsSitAtTheRearLightsOnEitherSide) {
    art::Cache cache;
    for (const CharacterRow& row : kCharacterTable) {
        Vec3 left = art::carTrailAnchor(row.look.shape, true),
             right = art::carTrailAnchor(row.look.shape, false);
        Bounds b = art::car(cache, row.look).mesh->bounds();
        EXPECT_LT(left.x, -0.3f);
        // The right anchor is the left one mirrored in x, so the two trails stay level and
        // symmetric.
        EXPECT_FLOAT_EQ(right.x, -left.x);
        EXPECT_FLOAT_EQ(right.y, left.y);
        EXPECT_NEAR(left.z, b.min().z, 0.15f) << "at the back of " << row.name;
    }
}

// Compares pointers, not contents. Each unequal pair differs in a single argument, such as 3 lanes
// against 4 or one paint against another; a cache key that left that argument out would hand back
// the wrong mesh.
TEST(ArtMeshes, AskingTwiceGivesTheSameSharedMesh) {
    art::Cache cache;
    EXPECT_EQ(art::roadSegment(cache, 12, 60, 3).mesh, art::roadSegment(cache, 12, 60, 3).mesh);
    EXPECT_NE(art::roadSegment(cache, 12, 60, 3).mesh, art::roadSegment(cache, 12, 60, 4).mesh);
    EXPECT_EQ(art::box(cache, {1, 1, 1}), art::box(cache, {1, 1, 1}));
    EXPECT_NE(art::box(cache, {1, 1, 1}), art::box(cache, {1, 1, 1}, {0, 0, 0, 1}));
    EXPECT_EQ(art::groundProps(cache, art::Environment::Snow, 1, true, 30, 40).mesh,
              art::groundProps(cache, art::Environment::Snow, 1, true, 30, 40).mesh);
    EXPECT_EQ(art::trafficCar(cache, 2).mesh, art::trafficCar(cache, 2).mesh);
    const art::CarStyle style{art::BodyShape::Van, art::Swatch::BrightCyan};
    EXPECT_EQ(art::car(cache, style).mesh, art::car(cache, style).mesh);
    EXPECT_NE(art::car(cache, style).mesh,
              art::car(cache, {art::BodyShape::Van, art::Swatch::BrightRed}).mesh);
    EXPECT_EQ(art::moneyPack(cache).mesh, art::moneyPack(cache).mesh);
    EXPECT_EQ(art::lampHead(cache, false), art::lampHead(cache, false));
}

// The looks belong to the world that asked for them: shared within it, made anew by another.
TEST(ArtMeshes, EachWorldKeepsItsOwnCache) {
    // Both worlds are alive together, so their caches cannot happen to share an address.
    World first, second;
    ASSERT_EQ(&art::cacheOf(first), &art::cacheOf(first));
    EXPECT_NE(&art::cacheOf(first), &art::cacheOf(second));
    EXPECT_EQ(art::lampHead(art::cacheOf(first), true), art::lampHead(art::cacheOf(first), true));
    // The same request made in two worlds must give two meshes, so neither world depends on what
    // the other holds.
    EXPECT_NE(art::lampHead(art::cacheOf(first), true), art::lampHead(art::cacheOf(second), true));
}
