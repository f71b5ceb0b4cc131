#pragma once
// A headless game: the real scenes on the headless backend. The fixture's world is new, so
// class-wide state is as a fresh process has it.

#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "game/scenes/Scenes.h"

class GameFixture : public ::testing::Test {
protected:
    GameFixture() : backend_(std::make_unique<weave::HeadlessBackend>(60.0f)), world(backend_->world()) {
        registerScenes(world);
        world.log().setEcho(false);
    }
    /// Starts the game as every player does, and runs its first frame.
    void startGameplay() {
        startGame(world);
        step();
    }
    void step(int frames = 1) { backend_->steps(frames); }
    void run(double seconds) { backend_->run(seconds); }
    weave::HeadlessBackend& backend() { return *backend_; }
    weave::HeadlessPlatform& platform() { return backend_->platform(); }

private:
    std::unique_ptr<weave::HeadlessBackend> backend_;

protected:
    weave::World& world;
};
