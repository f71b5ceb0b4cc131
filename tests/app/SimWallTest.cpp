// A run steered into a side wall at a phone's 60 frames a second: every frame of play moves the
// car by exactly its direction times its speed times the frame time, on the way in, at the
// contact and through the bounce. Only frames longer than the physics step are held at the
// wall (the long-frame cases in the driving tests).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/SimOptions.h"
#include "app/Simulator.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "game/gameflow/GameManager.h"
#include "game/vehicles/PlayerController.h"

using weave::Vec3;

TEST(SimWall, AtSixtyFramesASecondEveryFrameIntoTheWallFollowsTheFormula) {
    for (const char* side : {"0.1", "0.9"}) {
        SCOPED_TRACE(side);
        SimOptions options;
        options.fps = 60;
        options.adsFill = false;
        std::vector<InputCommand> script;
        std::string error;
        ASSERT_TRUE(
            parseInputScript(std::string("0.5 click playBtn\n0.55 down ") + side + " 0.5\n", script, error))
            << error;
        std::ostringstream out;
        Simulator sim(options, script, out);
        const bool left = side[2] == '1';

        int checked = 0;
        float deepest = 0;  // how far the body reached past the wall's inner face
        for (int frame = 0; frame < 60 * 4; ++frame) {
            PlayerController& player = *PlayerController::Instance();
            const bool wasPlaying = GameManager::Instance()->GameState() == GameState::Playing;
            const Vec3 before = player.transform().position();
            const float speed = player.MovingSpeed;
            sim.runFrames(1);
            if (!wasPlaying || GameManager::Instance()->GameState() != GameState::Playing) continue;
            const float dt = sim.world().time().deltaTime;
            ASSERT_EQ(player.transform().position(), before + player.movingDirection * speed * dt)
                << "frame " << frame;
            ++checked;
            const weave::Bounds body = player.meshCollider->bounds();
            const float past =
                left ? -player.roadHalfWidth - body.min().x : body.max().x - player.roadHalfWidth;
            deepest = std::max(deepest, past);
        }
        PlayerController& player = *PlayerController::Instance();
        EXPECT_GT(checked, 60 * 3);
        EXPECT_TRUE(left ? player.hitLeftWall : player.hitRightWall);
        // Where the hold used to stop the body at the face, the formula carries it in until
        // the contact turns it.
        EXPECT_GT(deepest, 0.05f);
        EXPECT_EQ(player.movingDirection, Vec3::forward());
        EXPECT_NEAR(PlayerController::NormalisedYaw(player.transform()), 0, 1e-4f);
    }
}
