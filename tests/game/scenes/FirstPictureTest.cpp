// The gameplay scene lays the grounds beside its first segments over its first frames; the
// first picture drawn, at the start and after every load, already shows all of them.

#include <vector>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/GameFixture.h"

namespace {

class FirstPictureTest : public GameFixture {
protected:
    /// The renderers each drawn frame would draw.
    std::vector<size_t> drawn;

    void SetUp() override {
        world.setDrawHook(
            [this](weave::World& w) { drawn.push_back(w.enabled<weave::MeshRenderer>().size()); });
    }
};

TEST_F(FirstPictureTest, TheFirstDrawnFrameShowsTheSceneAsItStands) {
    startGame(world);
    step(12);
    ASSERT_FALSE(drawn.empty());
    // Frames before the scene stands go undrawn rather than drawn half laid out.
    EXPECT_LT(drawn.size(), 12u);
    EXPECT_EQ(drawn.front(), drawn.back());

    // A restart lays its track again: the same holds.
    drawn.clear();
    world.loadScene("Gameplay");
    step(12);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), drawn.back());
}

}  // namespace
