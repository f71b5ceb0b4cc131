#pragma once
// A headless game: the real scenes on the headless backend, with class-wide state as a
// fresh process has it.

#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/ClassState.h"
#include "game/scenes/Scenes.h"

class GameFixture : public ::testing::Test {
protected:
    GameFixture() : backend_(makeBackend()), world(backend_->world()) {
        registerScenes(world);
        world.log().setEcho(false);
    }
    /// Loads "Gameplay" as the game's start does, and runs its first frame.
    void startGameplay() {
        world.loadSceneNow("Gameplay");
        step();
    }
    void step(int frames = 1) { backend_->steps(frames); }
    void run(double seconds) { backend_->run(seconds); }
    weave::HeadlessBackend& backend() { return *backend_; }
    weave::HeadlessPlatform& platform() { return backend_->platform(); }

private:
    static std::unique_ptr<weave::HeadlessBackend> makeBackend() {
        weave::resetClassState();
        return std::make_unique<weave::HeadlessBackend>(60.0f);
    }
    std::unique_ptr<weave::HeadlessBackend> backend_;

protected:
    weave::World& world;
};
