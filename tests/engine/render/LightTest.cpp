/*
 * Checks that a world's list of enabled lights follows a light through deactivation and
 * destruction.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Light.h"

using namespace weave;

TEST(Light, TheRendererSeesExactlyTheEnabledLights) {
    World world;
    auto has = [&](Light* l) {
        const auto all = world.enabled<Light>();
        return std::find(all.begin(), all.end(), l) != all.end();
    };
    SceneObject* sun = world.createObject("sun");
    Light* light = sun->addComponent<Light>();
    EXPECT_TRUE(has(light));
    sun->setActive(false);
    EXPECT_FALSE(has(light));
    sun->setActive(true);
    world.destroyImmediate(*sun);
    // The search compares addresses, so the pointer is not dereferenced after its object was
    // destroyed.
    EXPECT_FALSE(has(light));
}
