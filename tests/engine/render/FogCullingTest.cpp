#include <gtest/gtest.h>

#include "engine/render/FogCulling.h"
#include "engine/render/Material.h"

using namespace weave;

namespace {

// An eye 24 units up at the origin looking down +z, the fog ending 170 units away.
constexpr float kEyeHeight = 24;
const Mat4 kViewProjection =
    Mat4::perspective(60, 0.5f, 0.3f, 1000) * Mat4::view({0, kEyeHeight, 0}, Quat::identity());

FogCulling culling() {
    FogCulling fog;
    fog.begin({0, kEyeHeight, 0}, kViewProjection, 170);
    return fog;
}

Bounds box(Vec3 centre, Vec3 halfSize = {2, 2, 2}) { return {centre, halfSize}; }

}  // namespace

TEST(FogCulling, LeavesOutOnlyWhatTheFogPaintsTheSkysColour) {
    Material plain, glowing, unlit, glass;
    glowing.emission = {1, 0.8f, 0.4f, 1};
    unlit.unlit = true;
    glass.transparent = true;
    struct Case {
        const char* what;
        Bounds box;
        const Material* material;
        bool hidden;
    };
    const Case cases[] = {
        {"a tree past the fog", box({0, 2, 200}), &plain, true},
        {"a tree inside the fog", box({0, 2, 150}), &plain, false},
        {"a box reaching back inside it", box({0, 2, 180}, {2, 2, 12}), &plain, false},
        {"a tower above the eye, past the fog", box({0, 20, 200}, {2, 8, 2}), &plain, false},
        {"a lamp's head past the fog", box({0, 2, 200}), &glowing, false},
        {"an unlit glow past the fog", box({0, 2, 200}), &unlit, false},
        {"glass past the fog", box({0, 2, 200}), &glass, false},
    };
    const FogCulling fog = culling();
    for (const Case& c : cases) EXPECT_EQ(fog.hides(c.box, *c.material), c.hidden) << c.what;
}

TEST(FogCulling, DrawsWhatStandsInFrontOfALightBehindIt) {
    Material plain;
    FogCulling fog = culling();
    // A lamp far down the road; a pole right in front of it, another off to the side, a
    // third behind the lamp.
    fog.addLight(box({0, 6, 260}, {0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(fog.hides(box({0, 6, 220}), plain));
    EXPECT_TRUE(fog.hides(box({150, 6, 220}), plain));
    EXPECT_TRUE(fog.hides(box({0, 6, 300}), plain));
    // A new frame forgets the lamp.
    fog.begin({0, kEyeHeight, 0}, kViewProjection, 170);
    EXPECT_TRUE(fog.hides(box({0, 6, 220}), plain));
}
