// Component lookups answer by each class's own identity, not by RTTI; natively the tests still
// have RTTI, so dynamic_cast is the reference every lookup must match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace weave;

namespace {

// An abstract middle class (as Collider is), two levels below it, a sibling and an unrelated
// class.
struct Shape : ComponentClassOf<Shape> {};
// The first argument is the class itself and the second its direct base. Without a second one, as
// for Plain, the class has none of the test's own classes above it.
struct Box : ComponentOf<Box, Shape> {};
struct RoundBox : ComponentOf<RoundBox, Box> {};
struct Ball : ComponentOf<Ball, Shape> {};
struct Plain : ComponentOf<Plain> {};

// Adds one component chosen by its letter. An unknown letter fails the test through FAIL(), which
// returns from the function and so needs it to return void.
void add(SceneObject& o, char kind) {
    switch (kind) {
        case 'X': o.addComponent<Box>(); break;
        case 'R': o.addComponent<RoundBox>(); break;
        case 'B': o.addComponent<Ball>(); break;
        case 'P': o.addComponent<Plain>(); break;
        case 'b': o.addComponent<BoxCollider>(); break;
        case 'm': o.addComponent<MeshCollider>(); break;
        case 'r': o.addComponent<Rigidbody>(); break;
        default: FAIL() << kind;
    }
}

// The reference for getComponent: the first component in the order of the list that casts to T, so
// an earlier subclass wins over a later exact match. Destroyed components that are still in the
// list are skipped.
template <class T>
T* firstByDynamicCast(const SceneObject& o) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
    return nullptr;
}

// The reference for the lookups in children: an object's own components come first, then each
// child's whole subtree in turn. Results are appended, so out must start empty.
template <class T>
void allByDynamicCast(const SceneObject& o, std::vector<T*>& out) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    for (Transform* ch : o.transform().children()) allByDynamicCast(ch->sceneObject(), out);
}

// Compares the lookups with the references at every level, then the single lookup in children from
// the root only.
template <class T>
void expectAsDynamicCast(const SceneObject& root, const std::string& label) {
    SCOPED_TRACE(label);
    for (const SceneObject* o = &root;;) {
        EXPECT_EQ(o->getComponent<T>(), firstByDynamicCast<T>(*o)) << o->name();
        std::vector<T*> got, want;
        o->getComponentsInChildren(got);
        allByDynamicCast(*o, want);
        EXPECT_EQ(got, want) << o->name();
        // Follows the first child alone down to the leaf. That reaches every object only because
        // the trees in this test are chains; a second child would not be visited as a starting
        // point.
        if (o->transform().children().empty()) break;
        o = &o->transform().children().front()->sceneObject();
    }
    // The single lookup must equal the first entry of the full list, or null when the list is
    // empty.
    EXPECT_EQ(root.getComponentInChildren<T>(), [&]() -> T* {
        std::vector<T*> all;
        allByDynamicCast(root, all);
        return all.empty() ? nullptr : all.front();
    }());
}

TEST(ComponentClass, LookupsFindWhatDynamicCastFindsInTheSameOrder) {
    // Each case: the components of a root, of its child and of the child's child
    // (X Box, R RoundBox, B Ball, P Plain, b BoxCollider, m MeshCollider, r Rigidbody).
    const std::vector<std::vector<std::string>> trees = {
        {"PRXB", "BP", "R"}, {"BXR", "", "XX"}, {"", "P", ""}, {"rmb", "b", "mr"}, {"PbXr", "RmB", "Pb"},
    };
    // Builds one chain per case. In "PRXB" a lookup of Box must give the R at index 1, since a
    // RoundBox is a Box and comes before the X. Empty strings give levels with nothing to find.
    for (const auto& tree : trees) {
        World w;
        SceneObject* parent = nullptr;
        SceneObject* root = nullptr;
        std::string label;
        for (const auto& kinds : tree) {
            // The length of the label so far makes the names differ: every level adds at least the
            // slash, so the first case gives level0, level5 and level8.
            SceneObject* o = w.createObject("level" + std::to_string(label.size()));
            if (parent) o->transform().setParent(&parent->transform());
            for (char k : kinds) add(*o, k);
            if (!root) root = o;
            parent = o;
            label += kinds + "/";
        }
        // The fold over the comma operator runs the comparison once for each type listed. The
        // template arguments have to be passed through operator() because the lambda has no
        // parameter from which to deduce them.
        [&]<class... T>() {
            (expectAsDynamicCast<T>(*root, label), ...);
        }.template operator()<Component, Shape, Box, RoundBox, Ball, Plain, Collider, BoxCollider,
                              MeshCollider, Rigidbody>();
    }
}

TEST(ComponentClass, AClassIsItselfAndEveryClassAboveItOnly) {
    World w;
    SceneObject* o = w.createObject("o");
    const Component* round = o->addComponent<RoundBox>();
    const Component* ball = o->addComponent<Ball>();
    const Component* collider = o->addComponent<BoxCollider>();

    // The pointers are of type const Component, so the answers must come from the object and not
    // from the static type.
    EXPECT_TRUE(round->is<RoundBox>() && round->is<Box>() && round->is<Shape>() && round->is<Component>());
    EXPECT_FALSE(round->is<Ball>() || round->is<Plain>() || round->is<Collider>());
    EXPECT_TRUE(ball->is<Shape>() && !ball->is<Box>());
    // BoxCollider and MeshCollider share the base Collider, but neither counts as the other.
    EXPECT_TRUE(collider->is<Collider>() && !collider->is<MeshCollider>() && !collider->is<Shape>());
    EXPECT_EQ(round->as<Box>(), dynamic_cast<const Box*>(round));
    EXPECT_EQ(ball->as<Box>(), nullptr);
}

}  // namespace
