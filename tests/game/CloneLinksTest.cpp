// Every component the game's scenes build keeps no reference to its original once cloned:
// templates as the pools clone them, and every other object of the scene as well, so that a
// component that gains a plain pointer field into its own tree fails here by name.
//
// A Back handler is code the layout binds to its screen's own objects, not a field: it cannot
// be pointed into a clone, so it is left out of the scan, and no template may carry one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/kit/BackHandler.h"
#include "tests/engine/core/StalePointers.h"
#include "tests/game/GameFixture.h"

namespace {

bool isBackHandler(const weave::Component& c) { return c.is<BackHandler>(); }

class CloneLinks : public GameFixture, public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(CloneLinks, ClonesPointIntoThemselves) {
    startGameplay();
    world.loadSceneNow(GetParam());
    step();
    std::vector<weave::SceneObject*> originals;
    world.forEachTemplate([&](weave::SceneObject& t) { originals.push_back(&t); });
    world.forEachObject([&](weave::SceneObject& o) {
        if (!o.transform().parent()) originals.push_back(&o);
    });
    ASSERT_GT(originals.size(), 5u);
    // Clones of scene objects go under an inactive holder: made and remapped, never woken.
    weave::SceneObject* holder = world.createObject("holder");
    holder->setActive(false);
    size_t components = 0;
    for (weave::SceneObject* original : originals) {
        weave::SceneObject* clone =
            world.clone(*original, original->transform().position(), original->transform().rotation(),
                        original->isTemplate() ? nullptr : &holder->transform());
        const auto found = stalepointers::find(*original, *clone, isBackHandler);
        EXPECT_TRUE(found.empty()) << "a clone of " << original->name() << stalepointers::describe(found);
        std::vector<weave::Component*> all;
        clone->getComponentsInChildren(all);
        components += all.size();
        if (original->isTemplate()) {
            std::vector<BackHandler*> handlers;
            original->getComponentsInChildren(handlers);
            EXPECT_TRUE(handlers.empty()) << "template " << original->name() << " carries a Back handler";
            world.destroyImmediate(*clone);
        }
    }
    EXPECT_GT(components, 50u);
    world.destroyImmediate(*holder);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CloneLinks, ::testing::Values("Gameplay", "Character", "Upgrade"),
                         [](const auto& info) { return std::string(info.param); });
