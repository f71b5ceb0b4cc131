// Lifecycle order, execution order, cloning and destruction of scene objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Link.h"
#include "engine/core/World.h"

using namespace weave;

namespace {

// Where recorders write. The fixture points it at its own list for the length of a test; while it
// is null, calls are dropped.
std::vector<std::string>* g_calls = nullptr;

// Logs each lifecycle call as "id.call", so a test can compare a whole sequence at once.
// addComponent runs Awake and OnEnable before it returns, so an id assigned afterwards shows only
// in later calls.
struct Recorder : ComponentOf<Recorder> {
    std::string id = "r";
    int order = 0;
    int executionOrder() const override { return order; }
    void log(const char* what) {
        if (g_calls) g_calls->push_back(id + "." + what);
    }
    void Awake() override { log("Awake"); }
    void OnEnable() override { log("OnEnable"); }
    void OnDisable() override { log("OnDisable"); }
    void Start() override { log("Start"); }
    void Update() override { log("Update"); }
    void OnDestroy() override { log("OnDestroy"); }
};

/// Holds a reference into its own tree, to check that clones remap it.
struct Holder : ComponentOf<Holder> {
    // The clone test points `target` at a child of the same tree and `outside` at an object beyond
    // it: the first must change in a clone, the second must not.
    Linked<SceneObject*> target{this};
    Linked<SceneObject*> outside{this};
    int value = 0;
};

// TearDown runs before the members are destroyed, so calls made while the world is torn down find
// g_calls null and are not recorded.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    // Returns the calls made since the last take and leaves the list empty, so each expectation
    // covers one step only.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    World world;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, CreationEnableFirstFrameAndDestructionRunInOrder) {
    SceneObject* obj = world.createObject("a");
    obj->addComponent<Recorder>();
    EXPECT_EQ(take(), (Calls{"r.Awake", "r.OnEnable"}));  // at once, inside addComponent

    world.frame(1 / 60.f);
    EXPECT_EQ(take(), (Calls{"r.Start", "r.Update"}));
    world.frame(1 / 60.f);
    EXPECT_EQ(take(), (Calls{"r.Update"}));

    obj->setActive(false);
    EXPECT_EQ(take(), (Calls{"r.OnDisable"}));
    world.frame(1 / 60.f);
    EXPECT_TRUE(take().empty());
    obj->setActive(true);
    world.frame(1 / 60.f);
    EXPECT_EQ(take(), (Calls{"r.OnEnable", "r.Update"}));  // Start runs once only

    // destroy only marks the object for the end of the frame: it still gets that frame's Update,
    // then OnDisable and OnDestroy.
    world.destroy(*obj);
    EXPECT_TRUE(take().empty());  // waits for the end of the frame
    world.frame(1 / 60.f);
    EXPECT_EQ(take(), (Calls{"r.Update", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
    SceneObject* obj = world.createObject("a");
    obj->setActive(false);
    obj->addComponent<Recorder>();
    EXPECT_TRUE(take().empty());
    world.destroyImmediate(*obj);
    EXPECT_TRUE(take().empty());  // never created, so no destruction call either

    SceneObject* parent = world.createObject("p");
    SceneObject* child = world.createObject("c", &parent->transform());
    child->addComponent<Recorder>();
    // Drops the Awake and OnEnable of the child, which was active when its component was added.
    take();
    // Switching off the parent reaches the child's component, yet the child's own flag stays set;
    // only its state in the hierarchy changes.
    parent->setActive(false);
    EXPECT_EQ(take(), (Calls{"r.OnDisable"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
    // The id and order are set after addComponent has run Awake and OnEnable, so those were logged
    // under the default id; the take below discards them.
    auto add = [&](const char* id, int order) {
        auto* r = world.createObject(id)->addComponent<Recorder>();
        r->id = id;
        r->order = order;
    };
    add("late", 10);
    add("first", -5);
    add("second", 0);
    add("third", 0);
    take();
    world.frame(1 / 60.f);
    world.frame(1 / 60.f);
    // In the first frame every Start precedes every Update. Lower orders go first, so -5 leads and
    // 10 comes last although "late" was created first; the two at 0 keep their creation order.
    EXPECT_EQ(take(), (Calls{"first.Start", "second.Start", "third.Start", "late.Start", "first.Update",
                             "second.Update", "third.Update", "late.Update", "first.Update", "second.Update",
                             "third.Update", "late.Update"}));
}

TEST_F(LifecycleTest, ComponentsCreatedDuringAPassStartNextFrame) {
    struct Spawner : ComponentOf<Spawner> {
        bool done = false;
        void Update() override {
            // Without this guard the second frame would spawn another object and add its Awake and
            // OnEnable to the calls expected there.
            if (done) return;
            done = true;
            world().createObject("spawned")->addComponent<Recorder>();
        }
    };
    world.createObject("s")->addComponent<Spawner>();
    world.frame(1 / 60.f);
    // The spawned component is awake and enabled at once, but joins neither Start nor Update in
    // the frame that created it.
    EXPECT_EQ(take(), (Calls{"r.Awake", "r.OnEnable"}));
    world.frame(1 / 60.f);
    EXPECT_EQ(take(), (Calls{"r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, CloneCopiesFieldsRemapsInnerReferencesAndRunsCallsBeforeReturning) {
    SceneObject* outside = world.createObject("outside");
    SceneObject* tmpl = world.createTemplate("car");
    tmpl->setTag("Finish");
    SceneObject* wheel = world.createObject("wheel", &tmpl->transform());
    wheel->transform().setLocalPosition({1, 0, 2});
    auto* h = tmpl->addComponent<Holder>();
    h->target = wheel;
    h->outside = outside;
    h->value = 7;
    tmpl->addComponent<Recorder>();
    EXPECT_TRUE(take().empty());  // templates are never called
    EXPECT_TRUE(wheel->isTemplate());

    SceneObject* c = world.clone(*tmpl, {0, 0, 10}, Quat::identity());
    EXPECT_EQ(take(), (Calls{"r.Awake", "r.OnEnable"}));
    ASSERT_NE(c, tmpl);
    EXPECT_EQ(c->tag(), "Finish");
    auto* ch = c->getComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->value, 7);
    ASSERT_EQ(c->transform().childCount(), 1);
    EXPECT_EQ(ch->target, &c->transform().child(0)->sceneObject());
    EXPECT_EQ(ch->outside, outside);
    // The wheel's local (1, 0, 2) under a clone placed at (0, 0, 10) without rotation gives (1, 0,
    // 12).
    EXPECT_EQ(ch->target->transform().position(), (Vec3{1, 0, 12}));
    EXPECT_EQ(h->target, wheel);  // the template is untouched
}

TEST_F(LifecycleTest, ClonePutInactiveAtOnceIsEnabledThenDisabled) {
    SceneObject* tmpl = world.createTemplate("t");
    tmpl->addComponent<Recorder>();
    SceneObject* c = world.clone(*tmpl);
    // The clone's first calls ran before clone returned, so this adds an OnDisable and cannot
    // prevent the OnEnable.
    c->setActive(false);
    EXPECT_EQ(take(), (Calls{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    world.frame(1 / 60.f);
    EXPECT_TRUE(take().empty());  // never started while inactive
}

TEST_F(LifecycleTest, DestroyedObjectsReadAsUnset) {
    SceneObject* obj = world.createObject("a");
    auto* r = obj->addComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<SceneObject> objRef(obj);
    world.destroyImmediate(*obj);
    // The references read as unset straight after destruction, before the frame below releases the
    // memory.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    world.frame(1 / 60.f);  // memory is gone now; the references still answer
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(world.find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyingDuringTheUpdatePassSkipsTheVictim) {
    struct Killer : ComponentOf<Killer> {
        SceneObject* victim = nullptr;
        void Update() override {
            // Destroys at once, in the middle of the pass. The killer is created before its
            // victim, so that at equal order its Update comes first.
            if (victim) world().destroyImmediate(*victim);
            // Cleared so that a later Update does not destroy the same object twice through a
            // dangling pointer.
            victim = nullptr;
        }
    };
    auto* k = world.createObject("k")->addComponent<Killer>();
    SceneObject* v = world.createObject("v");
    v->addComponent<Recorder>();
    k->victim = v;
    take();
    world.frame(1 / 60.f);
    // Start ran before the pass; the victim's Update did not run after its destruction.
    EXPECT_EQ(take(), (Calls{"r.Start", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndRebuilds) {
    int builds = 0;
    // The builder counts its runs: one for loadSceneNow and one for the deferred load make the 2
    // expected at the end.
    world.registerScene("Gameplay", [&](World& w) {
        ++builds;
        w.createObject("level");
    });
    world.loadSceneNow("Gameplay");
    SceneObject* keeper = world.createObject("keeper");
    // Marking the root is enough: the child attached to it below survives the load as well.
    world.dontDestroyOnLoad(*keeper);
    SceneObject* child = world.createObject("keeperChild", &keeper->transform());
    Ref<SceneObject> level(world.find("level"));
    world.loadScene("Gameplay");
    EXPECT_TRUE(level);  // loads at the end of the frame
    world.frame(1 / 60.f);
    // The old level is gone, while the search by name on the next line finds the one the second
    // build made.
    EXPECT_FALSE(level);
    EXPECT_NE(world.find("level"), nullptr);
    EXPECT_EQ(world.find("keeper"), keeper);
    EXPECT_EQ(world.find("keeperChild"), child);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.activeSceneName(), "Gameplay");
}
