#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SkyRegion.h"

using weave::SkyRegion;
using weave::Vec2;
using weave::Vec3;

namespace {

/// The polygon's area by the shoelace formula (positive: counter-clockwise).
float signedArea(const SkyRegion& r) {
    float twice = 0;
    for (int i = 0; i < r.count; ++i) {
        const Vec2 p = r.corners[static_cast<size_t>(i)],
                   q = r.corners[static_cast<size_t>((i + 1) % r.count)];
        twice += p.x * q.y - q.x * p.y;
    }
    return twice / 2;
}

/// The share of the screen whose rays point at or above the horizon, sampled on a grid.
float skyShare(const Vec3& forward, const Vec3& right, const Vec3& up, Vec2 tan) {
    constexpr int kSteps = 400;
    int above = 0;
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j) {
            const float x = -1 + 2 * (static_cast<float>(i) + 0.5f) / kSteps;
            const float y = -1 + 2 * (static_cast<float>(j) + 0.5f) / kSteps;
            if (forward.y + right.y * x * tan.x + up.y * y * tan.y >= 0) ++above;
        }
    return static_cast<float>(above) / (kSteps * kSteps);
}

}  // namespace

TEST(SkyRegion, CoversExactlyThePartOfTheScreenAboveTheHorizon) {
    struct Case {
        const char* name;
        Vec3 forward, right, up;
        Vec2 tan;
        int count;
    };
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const Case cases[] = {
        // Level: the horizon through the middle, the top half is sky.
        {"level", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0.6f, 1}, 4},
        // The game's camera on a tall phone: looking down, the horizon above the screen.
        {"looking down", {0, -s, c}, {1, 0, 0}, {0, c, s}, {0.25f, 0.45f}, 0},
        // Looking down less, in landscape: a band of sky along the top.
        {"a band at the top", {0, -0.25f, 0.97f}, {1, 0, 0}, {0, 0.97f, 0.25f}, {0.8f, 0.45f}, 4},
        // Looking up: all sky.
        {"looking up", {0, s, c}, {1, 0, 0}, {0, c, -s}, {0.6f, 0.4f}, 4},
        // Rolled: the horizon cuts across a corner, or leaves one out.
        {"rolled, one corner", {0, -0.3f, 0.95f}, {0.8f, 0.6f, 0}, {-0.6f, 0.8f, 0}, {1, 1}, 3},
        {"rolled, all but one corner", {0, 0.3f, 0.95f}, {0.8f, 0.6f, 0}, {-0.6f, 0.8f, 0}, {1, 1}, 5},
        // No axes known: the sky is drawn everywhere rather than nowhere.
        {"no axes", {}, {}, {}, {}, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const SkyRegion r = SkyRegion::of(k.forward, k.right, k.up, k.tan);
        ASSERT_EQ(r.count, k.count);
        for (int i = 0; i < r.count; ++i) {
            const Vec2 p = r.corners[static_cast<size_t>(i)];
            EXPECT_LE(std::abs(p.x), 1.0f + 1e-6f);
            EXPECT_LE(std::abs(p.y), 1.0f + 1e-6f);
            EXPECT_GE(k.forward.y + k.right.y * p.x * k.tan.x + k.up.y * p.y * k.tan.y, -1e-5f);
        }
        // A fan in order around the polygon covers the sky's share of the screen (area 4).
        EXPECT_NEAR(signedArea(r) / 4, skyShare(k.forward, k.right, k.up, k.tan), 0.01f);
    }
}
