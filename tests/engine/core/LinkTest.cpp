// Linked fields: a clone's references into its own tree point at the clone's counterparts,
// whatever the field holds, and a plain pointer left undeclared is found.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "tests/engine/core/StalePointers.h"

using namespace weave;

namespace {

struct Part : ComponentOf<Part> {};

/// One field of each kind a component declares.
struct Wiring : ComponentOf<Wiring> {
    Link<SceneObject> panel{this};
    Link<Part> part{this};
    Linked<Part*> rawPart{this};
    Linked<Transform*> marker{this};
    Linked<std::vector<SceneObject*>> list{this};
    Linked<std::vector<Ref<Part>>> refs{this};
    Link<SceneObject> outside{this};
    Link<SceneObject> gone{this};
};

/// Links declared by a base class reach the clones of a class made from it.
struct BaseWiring : ComponentOf<BaseWiring> {
    Link<SceneObject> panel{this};
};
struct DerivedWiring : ComponentOf<DerivedWiring, BaseWiring> {
    Link<Part> part{this};
};

/// The fault a clone must not have: a reference kept as a plain pointer.
struct Forgotten : ComponentOf<Forgotten> {
    SceneObject* panel = nullptr;
};

class LinkTest : public ::testing::Test {
protected:
    LinkTest() {
        root = world.createTemplate("root");
        child = world.createObject("child", &root->transform());
        part = child->addComponent<Part>();
        outside = world.createObject("outside");
    }
    SceneObject* cloneRoot() { return world.clone(*root); }
    SceneObject& clonedChild(SceneObject& clone) { return clone.transform().child(0)->sceneObject(); }

    World world;
    SceneObject* root;
    SceneObject* child;
    Part* part;
    SceneObject* outside;
};

}  // namespace

TEST_F(LinkTest, EveryKindOfFieldPointsIntoTheCloneAndOutsideReferencesStay) {
    SceneObject* doomed = world.createObject("doomed");
    auto* w = root->addComponent<Wiring>();
    w->panel = child;
    w->part = part;
    w->rawPart = part;
    w->marker = &child->transform();
    w->list.push_back(child);
    w->list.push_back(outside);
    w->refs.push_back(part);
    w->outside = outside;
    w->gone = doomed;
    world.destroyImmediate(*doomed);

    SceneObject* clone = cloneRoot();
    SceneObject& c = clonedChild(*clone);
    Part* clonedPart = c.getComponent<Part>();
    auto* cw = clone->getComponent<Wiring>();
    EXPECT_EQ(cw->panel.get(), &c);
    EXPECT_EQ(cw->part.get(), clonedPart);
    EXPECT_EQ(cw->rawPart, clonedPart);
    EXPECT_EQ(cw->marker, &c.transform());
    EXPECT_EQ(cw->list, (std::vector<SceneObject*>{&c, outside}));
    ASSERT_EQ(cw->refs.size(), 1u);
    EXPECT_EQ(cw->refs[0].get(), clonedPart);
    EXPECT_EQ(cw->outside.get(), outside);
    EXPECT_FALSE(cw->gone) << "a dead reference stays dead";
    EXPECT_EQ(w->panel.get(), child) << "the template keeps its own";
    EXPECT_TRUE(stalepointers::find(*root, *clone).empty())
        << stalepointers::describe(stalepointers::find(*root, *clone));

    // A remapped weak reference follows its new target's life, not the template's.
    world.destroyImmediate(c);
    EXPECT_FALSE(cw->panel);
    EXPECT_EQ(w->panel.get(), child);
}

TEST_F(LinkTest, ABaseClassesLinksAreRemappedInADerivedClassesClone) {
    auto* d = root->addComponent<DerivedWiring>();
    d->panel = child;
    d->part = part;
    SceneObject* clone = cloneRoot();
    auto* cd = clone->getComponent<DerivedWiring>();
    EXPECT_EQ(cd->panel.get(), &clonedChild(*clone));
    EXPECT_EQ(cd->part.get(), clonedChild(*clone).getComponent<Part>());
}

TEST_F(LinkTest, APlainPointerIntoTheTreeIsFoundInTheClone) {
    root->addComponent<Forgotten>()->panel = child;
    SceneObject* clone = cloneRoot();
    const auto found = stalepointers::find(*root, *clone);
    ASSERT_EQ(found.size(), 1u) << stalepointers::describe(found);
    EXPECT_NE(found[0].component.find("Forgotten"), std::string::npos) << found[0].component;
    EXPECT_EQ(found[0].target, "child");
}
