// What a world keeps of the game's own: one object of each type, made on first use, shared by
// every later ask of that world, and destroyed with it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"

using namespace weave;

namespace {
struct Kept {
    std::shared_ptr<int> alive = std::make_shared<int>(1);
};
struct Other {
    int value = 7;
};
}  // namespace

TEST(WorldKeep, OneOfEachTypePerWorldGoneWithTheWorld) {
    std::weak_ptr<int> alive;
    {
        World world;
        Kept& kept = world.keep<Kept>();
        EXPECT_EQ(world.keep<Other>().value, 7);
        EXPECT_EQ(&world.keep<Kept>(), &kept) << "another type leaves it in place";
        World fresh;
        EXPECT_NE(&fresh.keep<Kept>(), &kept);
        alive = kept.alive;
    }
    EXPECT_TRUE(alive.expired());
}
