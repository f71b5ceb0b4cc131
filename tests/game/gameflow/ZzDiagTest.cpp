/*
 * Plays 601 rounds of 60 steps and prints, every 30th round, how many objects the game's lists
 * hold, so that growth over a long run shows in the output.
 */
#include <cstdio>
#include "tests/game/gameflow/GameplayTest.h"
#include "engine/render/ParticleSystem.h"
namespace {
class ZzDiag : public GameplayTest {};
TEST_F(ZzDiag, Pools) {
    startGameplay();
    play();
    auto* player = PlayerController::Instance();
    for (int s = 0; s <= 600; ++s) {
        // Health is set again before each step, not once a round, so damage cannot add up over the
        // steps and end the run.
        for (int f = 0; f < 60; ++f) { player->currentHealth = 1e9f; step(); }
        // Rounds 0, 30 and so on to 600 report, 21 lines in all; the line for t=0 already follows
        // 60 steps.
        if (s % 30 == 0) {
            size_t grounds = 0;
            for (auto& e : game().listEnvironment) grounds += e.listLeftGround.size() + e.listRightGround.size();
            int lostCars = 0;
            // With the player at z 500, an active car at 439 counts as behind and one at 440 does
            // not.
            for (auto* c : game().listCarControl) if (active(*c) && c->transform().position().z < player->transform().position().z - 60) ++lostCars;
            std::printf("t=%d state=%d speed=%.0f z=%.0f paths=%zu cars=%zu(active %d, behind %d) money=%zu health=%zu fire=%zu burst=%zu lamps=%zu grounds=%zu objects=%zu\n",
              s, (int)game().GameState(), player->MovingSpeed, player->transform().position().z, game().listPathControl.size(), game().listCarControl.size(), countActive(game().listCarControl), lostCars,
              game().listMoneyPack.size(), game().listHealthPack.size(), game().listCarBurningParticle.size(), game().listMoneyExplodeParticle.size(),
              game().listLeftLamp.size()+game().listRightLamp.size(), grounds, world.objectCount());
        }
        if (s == 600 || s == 300) for (auto* c : game().listCarControl) if (active(*c)) { auto p = c->transform().position(); std::printf("  car dz=%.0f x=%.1f y=%.1f impact=%d\n", p.z - player->transform().position().z, p.x, p.y, (int)c->isImpact); }
    }
}
}
