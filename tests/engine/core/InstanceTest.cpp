/*
 * Checks the rules for a class that has one current instance, and what happens to class-wide state
 * when a new World is made. The three small components each claim the slot in Awake and release it
 * in OnDestroy, and differ only in which of two rivals has to go and when. Since Awake runs inside
 * addComponent, a claim is settled before that call returns.
 */
#include <gtest/gtest.h>

#include "engine/core/Instance.h"
#include "engine/core/World.h"

using namespace weave;

namespace {
// The newcomer wins: a second Controller takes the slot and the older one's object is destroyed.
struct Controller : ComponentOf<Controller> {
    void Awake() override { Instance<Controller>::claimReplacingOlder(this); }
    void OnDestroy() override { Instance<Controller>::release(this); }
};
// The holder wins: a second Service destroys its own object from within Awake.
struct Service : ComponentOf<Service> {
    void Awake() override { Instance<Service>::claimOrDestroySelf(this); }
    void OnDestroy() override { Instance<Service>::release(this); }
};
// The holder wins here too, but the loser stays until the end of the frame, so the code that
// created it can still use it.
struct LateService : ComponentOf<LateService> {
    void Awake() override { Instance<LateService>::claimOrDestroySelfLater(this); }
    void OnDestroy() override { Instance<LateService>::release(this); }
};
}  // namespace

TEST(InstanceTest, ClaimRules) {
    World w;
    auto* c1 = w.createObject("c1")->addComponent<Controller>();
    Ref<SceneObject> c1obj(&c1->sceneObject());
    auto* c2 = w.createObject("c2")->addComponent<Controller>();
    EXPECT_FALSE(c1obj);  // the older one went at once
    EXPECT_EQ(Instance<Controller>::get(), c2);

    auto* s1 = w.createObject("s1")->addComponent<Service>();
    auto* s2obj = w.createObject("s2");
    Ref<SceneObject> s2(s2obj);
    // The returned pointer is not kept, because the component and its object are destroyed before
    // addComponent returns.
    s2obj->addComponent<Service>();
    EXPECT_FALSE(s2);  // the newcomer destroyed itself at once
    EXPECT_EQ(Instance<Service>::get(), s1);
    // A successful claim of this kind also marks the object to survive scene loads.
    EXPECT_TRUE(s1->sceneObject().dontDestroyOnLoad());

    w.createObject("l1")->addComponent<LateService>();
    Ref<SceneObject> l2(w.createObject("l2"));
    l2->addComponent<LateService>();
    EXPECT_TRUE(l2);  // still here until the end of the frame
    w.frame(1 / 60.f);
    EXPECT_FALSE(l2);

    w.destroyImmediate(s1->sceneObject());
    EXPECT_EQ(Instance<Service>::get(), nullptr);
}

namespace {
ClassWide<bool> g_flag{false};
ClassEvent<int> g_event;
ClassWideEvent<int> g_plainEvent;
}  // namespace

// What tests, `weave sim` and `weave bench` rely on instead of resetting class by class.
TEST(InstanceTest, ANewWorldStartsClassWideStateAfresh) {
    auto first = std::make_unique<World>();
    auto* service = first->createObject("s")->addComponent<Service>();
    g_flag = true;
    int calls = 0;
    // The address of calls only serves as the key of the subscription; the handler reaches the
    // counter through its capture.
    g_event.subscribe(&calls, [&](int) { ++calls; });
    g_plainEvent.subscribe(&calls, [&](int) { ++calls; });
    ASSERT_EQ(Instance<Service>::get(), service);
    ASSERT_TRUE(g_flag);
    g_event.raise(1);
    ASSERT_EQ(calls, 1);

    // Kept alive on purpose: the newer world wins even while the old one is still there.
    World second;
    EXPECT_EQ(Instance<Service>::get(), nullptr);
    EXPECT_FALSE(g_flag);
    EXPECT_EQ(g_event.handlerCount(), 1u) << "only the installed empty handler";
    EXPECT_EQ(g_plainEvent.handlerCount(), 0u);
    g_event.raise(2);
    g_plainEvent.raise(2);
    // The 1 comes from raise(1) in the first world. Both raises of 2 must reach no handler from
    // before.
    EXPECT_EQ(calls, 1) << "a handler of the old world ran";

    auto* newcomer = second.createObject("s")->addComponent<Service>();
    EXPECT_EQ(Instance<Service>::get(), newcomer) << "a stale older instance must not win";
    // The old service is no longer the current instance when its world goes, so nothing done for
    // it may empty the slot that the newcomer holds.
    first.reset();
    EXPECT_EQ(Instance<Service>::get(), newcomer) << "the old world's teardown released the new one";
}
