// The side grounds: their plates, colours and prop layouts.
//
// Layouts are drawn for the ground right of the road, whose -x edge runs along the road; the
// left ground is the same layout mirrored. "u" is the distance from that edge: low props
// (fences, bushes, drifts) may stand close to it, anything tall keeps `kTallClearance` away.
// A layout is seeded by its environment and variant alone, and stops adding props at a
// triangle budget, so a ground of any size stays cheap.

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/art/Art.h"
#include "game/art/Cache.h"
#include "game/art/EnvironmentProps.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Shapes.h"

namespace art {

using weave::Random;
using weave::Vec3;

namespace {

constexpr int kVariants = 3;
constexpr int kTriangleBudget = 3000;
/// Props taller than a fence keep this far from the road edge.
constexpr float kTallClearance = 3.0f;

/// Places props on one side ground without overlaps, inside its plate and the budget.
class Ground {
public:
    Ground(MeshBuilder& b, float width, float length, uint32_t seed)
        : b_(b), width_(width), length_(length), rng_(seed) {}

    Random& rng() { return rng_; }
    float width() const { return width_; }
    float length() const { return length_; }
    bool full() const { return full_; }
    float area() const { return width_ * length_; }

    /// Finds a free spot whose footprint of `radius` lies within u0..u1 and draws the prop
    /// there, turned by `yaw`. False when there is no spot or no budget left.
    template <class Draw>
    bool put(float u0, float u1, float radius, float yaw, Draw&& draw) {
        Vec3 at;
        if (full_ || !findSpot(u0, u1, radius, at)) return false;
        return drawAt({at.x, 0, at.z}, yaw, draw);
    }

    /// Draws a prop at a chosen spot (rows, fences), still inside the budget.
    template <class Draw>
    bool drawAt(Vec3 at, float yaw, Draw&& draw) {
        int mark = b_.triangleCount();
        b_.push(Placement::at(at, yaw));
        draw(b_, rng_);
        b_.pop();
        if (b_.triangleCount() > kTriangleBudget) {
            b_.truncate(mark);
            full_ = true;
            return false;
        }
        return true;
    }

    float xOfU(float u) const { return -width_ * 0.5f + u; }

private:
    bool findSpot(float u0, float u1, float radius, Vec3& at) {
        float lo = u0 + radius, hi = std::min(u1, width_) - radius;
        float zHalf = length_ * 0.5f - radius;
        if (hi < lo || zHalf < 0) return false;
        for (int attempt = 0; attempt < 12; ++attempt) {
            Vec3 p{xOfU(rng_.range(lo, hi)), 0, rng_.range(-zHalf, zHalf)};
            bool clear = std::all_of(taken_.begin(), taken_.end(), [&](const Vec3& t) {
                float dx = p.x - t.x, dz = p.z - t.z, r = radius + t.y;
                return dx * dx + dz * dz >= r * r;
            });
            if (clear) {
                taken_.push_back({p.x, radius, p.z});
                at = p;
                return true;
            }
        }
        return false;
    }

    MeshBuilder& b_;
    float width_, length_;
    Random rng_;
    bool full_ = false;
    /// Footprints as (x, radius, z).
    std::vector<Vec3> taken_;
};

int countFor(const Ground& g, float areaPerProp) { return static_cast<int>(g.area() / areaPerProp); }
float yaw(Random& rng) { return rng.range(0.0f, 360.0f); }

void fenceAlongRoad(Ground& g, float u) {
    if (g.width() < u + 1) return;
    g.drawAt({g.xOfU(u), 0, 0}, 0,
             [&](MeshBuilder& b, Random&) { props::fence(b, -g.length() * 0.5f, g.length() * 0.5f); });
}

template <class Draw>
void scatter(Ground& g, int count, float u0, float u1, float radius, Draw&& draw) {
    for (int i = 0; i < count && !g.full(); ++i) g.put(u0, u1, radius, yaw(g.rng()), draw);
}

void scatterTrees(Ground& g, int count, float u0) {
    for (int i = 0; i < count && !g.full(); ++i) {
        float h = g.rng().range(3.5f, 6.0f);
        g.put(u0, g.width(), h * 0.5f, yaw(g.rng()),
              [h](MeshBuilder& b, Random& rng) { props::roundTree(b, rng, h); });
    }
}

// --- countryside ------------------------------------------------------------------------------

void countryside(Ground& g, int variant) {
    auto bush = [](MeshBuilder& b, Random& rng) { props::bush(b, rng, rng.range(1.0f, 1.4f)); };
    switch (variant) {
        case 0:  // a fence with trees behind it
            fenceAlongRoad(g, 1.2f);
            scatter(g, countFor(g, 150), 1.6f, 5.0f, 1.0f, bush);
            scatterTrees(g, countFor(g, 40), kTallClearance);
            break;
        case 1: {  // an orchard in rows
            scatter(g, countFor(g, 120), 0.5f, kTallClearance + 1, 1.0f, bush);
            for (float u = kTallClearance + 2.5f; u + 2.5f <= g.width(); u += 6.0f) {
                for (float z = -g.length() * 0.5f + 3.0f; z + 3.0f <= g.length() * 0.5f; z += 6.0f) {
                    float h = g.rng().range(4.0f, 5.0f);
                    g.drawAt({g.xOfU(u), 0, z}, yaw(g.rng()),
                             [h](MeshBuilder& b, Random& rng) { props::roundTree(b, rng, h); });
                }
            }
            break;
        }
        default:  // a barn with hay bales and a few trees
            fenceAlongRoad(g, 1.2f);
            g.put(kTallClearance + 2, g.width(), 5.5f, 0,
                  [](MeshBuilder& b, Random& rng) { props::barn(b, rng); });
            scatter(g, countFor(g, 200), kTallClearance, g.width(), 1.0f,
                    [](MeshBuilder& b, Random&) { props::hayBale(b); });
            scatterTrees(g, countFor(g, 120), kTallClearance);
            break;
    }
}

// --- desert -----------------------------------------------------------------------------------

void scatterRocks(Ground& g, int count, float u0, float maxSize) {
    for (int i = 0; i < count && !g.full(); ++i) {
        float s = g.rng().range(0.4f, maxSize);
        // Only small rocks come near the road.
        float from = s > 1.2f ? kTallClearance : u0;
        g.put(from, g.width(), s * 1.3f, yaw(g.rng()),
              [s](MeshBuilder& b, Random& rng) { props::rock(b, rng, s); });
    }
}

void scatterCacti(Ground& g, int count) {
    for (int i = 0; i < count && !g.full(); ++i) {
        float h = g.rng().range(2.0f, 4.0f);
        g.put(kTallClearance, g.width(), 3.4f * (0.08f * h + 0.12f), yaw(g.rng()),
              [h](MeshBuilder& b, Random& rng) { props::cactus(b, rng, h); });
    }
}

void desert(Ground& g, int variant) {
    switch (variant) {
        case 0:  // rocks and cacti
            scatterRocks(g, countFor(g, 60), 0.8f, 2.0f);
            scatterCacti(g, countFor(g, 70));
            break;
        case 1:  // a field of cacti
            scatterCacti(g, countFor(g, 30));
            scatterRocks(g, countFor(g, 150), 0.8f, 1.0f);
            break;
        default: {  // a mesa behind scattered rocks
            float size = std::min(14.0f, (g.width() - kTallClearance) * 0.6f);
            if (size > 4) {
                g.put(kTallClearance, g.width(), size * 0.8f, g.rng().range(-20.0f, 20.0f),
                      [size](MeshBuilder& b, Random& rng) { props::mesa(b, rng, size); });
            }
            scatterRocks(g, countFor(g, 50), 0.8f, 1.8f);
            scatterCacti(g, countFor(g, 200));
            break;
        }
    }
}

// --- snow -------------------------------------------------------------------------------------

void scatterPines(Ground& g, int count) {
    for (int i = 0; i < count && !g.full(); ++i) {
        float h = g.rng().range(4.0f, 8.0f);
        g.put(kTallClearance, g.width(), h * 0.32f, yaw(g.rng()),
              [h](MeshBuilder& b, Random& rng) { props::pine(b, rng, h); });
    }
}

void scatterDrifts(Ground& g, int count) {
    for (int i = 0; i < count && !g.full(); ++i) {
        float s = g.rng().range(1.0f, 1.8f);
        // Drifts run along the road, so they are not turned much.
        g.put(0.3f, g.width(), s * 1.5f, g.rng().range(-25.0f, 25.0f),
              [s](MeshBuilder& b, Random& rng) { props::drift(b, rng, s); });
    }
}

void snow(Ground& g, int variant) {
    switch (variant) {
        case 0:  // a pine forest
            scatterDrifts(g, countFor(g, 150));
            scatterPines(g, countFor(g, 22));
            break;
        case 1:  // open snow with drifts and a few pines
            scatterDrifts(g, countFor(g, 50));
            scatterPines(g, countFor(g, 90));
            break;
        default:  // a snowman among the pines
            g.put(kTallClearance, kTallClearance + 6, 1.0f, 0,
                  [](MeshBuilder& b, Random&) { props::snowman(b); });
            scatterDrifts(g, countFor(g, 120));
            scatterPines(g, countFor(g, 45));
            break;
    }
}

// --- city -------------------------------------------------------------------------------------

/// Blocks side by side along the road in a band of `depth` from `u0`.
void buildingRow(Ground& g, float u0, float depth, float minHeight, float maxHeight) {
    Random& rng = g.rng();
    float maxDepth = std::min(depth, g.width() - u0 - 0.5f);
    if (maxDepth < 4) return;
    float z = -g.length() * 0.5f + rng.range(0.5f, 2.0f);
    while (!g.full()) {
        Vec3 size{rng.range(std::min(6.0f, maxDepth), maxDepth), rng.range(minHeight, maxHeight),
                  rng.range(6.0f, 12.0f)};
        if (z + size.z > g.length() * 0.5f - 0.5f) break;
        Vec3 at{g.xOfU(u0 + size.x * 0.5f), 0, z + size.z * 0.5f};
        g.drawAt(at, 0, [size](MeshBuilder& b, Random& r) { props::building(b, r, size); });
        z += size.z + rng.range(1.5f, 4.0f);
    }
}

/// Rows of blocks from `u0` to the far edge, each row taller than the one before it so
/// the skyline rises away from the road.
void cityBlocks(Ground& g, float u0, float minHeight, float maxHeight) {
    constexpr float kRowDepth = 11, kStreet = 3;
    float rise = 0;
    for (float u = u0; u + 4 <= g.width() && !g.full(); u += kRowDepth + kStreet) {
        buildingRow(g, u, kRowDepth, minHeight + rise, maxHeight + rise);
        rise += (maxHeight - minHeight) * 0.5f;
    }
}

void city(Ground& g, int variant) {
    switch (variant) {
        case 0: cityBlocks(g, kTallClearance + 1, 8, 16); break;
        case 1: cityBlocks(g, kTallClearance + 2, 16, 30); break;
        default:  // low shops behind street trees
            if (g.width() >= kTallClearance + 5) {
                for (float z = -g.length() * 0.5f + 4; z + 4 <= g.length() * 0.5f; z += 8) {
                    g.drawAt({g.xOfU(kTallClearance + 2.3f), 0, z}, yaw(g.rng()),
                             [](MeshBuilder& b, Random& rng) { props::roundTree(b, rng, 4.5f); });
                }
            }
            cityBlocks(g, kTallClearance + 5, 4, 8);
            break;
    }
}

// --- making one ground ------------------------------------------------------------------------

uint32_t layoutSeed(Environment env, int variant) {
    return 0x9E3779B9u * static_cast<uint32_t>(static_cast<int>(env) + 1) +
           7919u * static_cast<uint32_t>(variant);
}

void placeProps(MeshBuilder& b, Environment env, int variant, bool leftSide, float width, float length) {
    b.setMirrorX(leftSide);
    Ground g(b, width, length, layoutSeed(env, variant));
    switch (env) {
        case Environment::Countryside: countryside(g, variant); break;
        case Environment::Desert: desert(g, variant); break;
        case Environment::Snow: snow(g, variant); break;
        case Environment::City: city(g, variant); break;
    }
}

Look makeProps(Cache& cache, Environment env, int variant, bool leftSide, float width, float length) {
    MeshBuilder b;
    placeProps(b, env, variant, leftSide, width, length);
    return b.buildLook(cache, "groundProps");
}

}  // namespace

MeshPtr groundPlate(Cache& cache, float width, float length) {
    return cached(cache.groundPlates, std::tuple{width, length}, [&] {
        MeshBuilder b;
        b.paint(weave::Color::white());
        addBlock(b, {-width * 0.5f, -0.1f, -length * 0.5f}, {width * 0.5f, 0, length * 0.5f});
        return b.build("groundPlate");
    });
}

int groundPropVariants(Environment) { return kVariants; }

Look groundProps(Cache& cache, Environment env, int variant, bool leftSide, float width, float length) {
    int v = ((variant % kVariants) + kVariants) % kVariants;
    return cached(cache.groundProps, std::tuple{static_cast<int>(env), v, leftSide, width, length},
                  [&] { return makeProps(cache, env, v, leftSide, width, length); });
}

Look groundPropsLater(Cache& cache, Environment env, int variant, bool leftSide, float width, float length) {
    if (!cache.makeUnseenLater) return groundProps(cache, env, variant, leftSide, width, length);
    const int v = ((variant % kVariants) + kVariants) % kVariants;
    const auto key = std::tuple{static_cast<int>(env), v, leftSide, width, length};
    if (auto it = cache.groundProps.find(key); it != cache.groundProps.end()) return it->second;
    // The mesh object is the one every renderer shares from now on; making it fills it in
    // place, and its version tells the renderer to upload it again.
    auto mesh = std::make_shared<weave::Mesh>();
    mesh->name = "groundProps";
    const Look reserved{mesh, paletteTexture(cache)};
    cache.groundProps.emplace(key, reserved);
    cache.later.push_back([mesh, env, v, leftSide, width, length] {
        MeshBuilder b;
        placeProps(b, env, v, leftSide, width, length);
        b.buildInto(*mesh);
        ++mesh->version;
        return false;
    });
    return reserved;
}

weave::Color groundColor(Environment env) {
    switch (env) {
        case Environment::Countryside: return {0.42f, 0.70f, 0.30f};
        case Environment::Desert: return {0.93f, 0.79f, 0.52f};
        case Environment::Snow: return {0.88f, 0.93f, 1.00f};
        case Environment::City: return {0.58f, 0.60f, 0.62f};
    }
    return weave::Color::white();
}

}  // namespace art
