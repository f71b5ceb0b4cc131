/*
 * One frame on a new World must bring its frame count to one.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

TEST(Smoke, WorldRunsAFrame) {
    weave::World w;
    w.frame(1.0f / 60);
    EXPECT_EQ(w.time().frameCount, 1u);
}
