// Back is asked of the layer opened last: a panel over a screen, a group inside it, and
// nothing once every layer is closed.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/screens/kit/BackHandler.h"

namespace {

// Builds one canvas object with two sibling children, group and panel, and registers a Back
// handler on each of the three. Every handler writes its object's name into asked_, so a test can
// tell which layer was asked as well as what it answered.
class BackLayers : public ::testing::Test {
protected:
    BackLayers() {
        world.log().setEcho(false);
        screen = world.createObject("screen");
        screen->addComponent<weave::Canvas>();
        group = child("group", *screen);
        panel = child("panel", *screen);
        // The three answers differ on purpose: a result then points to one layer only, and an
        // answer passed on from a lower layer would show.
        layer(*screen, BackResult::Leave);
        layer(*group, BackResult::Handled);
        layer(*panel, BackResult::Ignored);
    }
    weave::SceneObject* child(const std::string& name, weave::SceneObject& parent) {
        weave::SceneObject* obj = world.createObject(name);
        obj->transform().setParent(&parent.transform());
        return obj;
    }
    void layer(weave::SceneObject& obj, BackResult result) {
        // The handler runs long after this call returns, so it copies plain pointers to the member
        // and the object. Capturing these locals by reference would leave it reading a dead stack
        // frame.
        std::string* asked = &asked_;
        weave::SceneObject* self = &obj;
        onBack(obj, [asked, self, result] {
            *asked = self->name();
            return result;
        });
    }
    /// The layer asked by one Back, and what it answered.
    std::string back(BackResult* result = nullptr) {
        // Emptied first, so an empty return means no handler ran; otherwise the name from the
        // previous press would still be there.
        asked_.clear();
        BackResult r = pressBack(world);
        if (result) *result = r;
        return asked_;
    }

    weave::World world;
    weave::SceneObject* screen = nullptr;
    weave::SceneObject* group = nullptr;
    weave::SceneObject* panel = nullptr;
    std::string asked_;
};

TEST_F(BackLayers, TheLayerOpenedLastIsAskedAndItsAnswerStands) {
    BackResult result{};
    EXPECT_EQ(back(&result), "panel");
    EXPECT_EQ(result, BackResult::Ignored) << "an open layer that ignores Back keeps it from those below";

    panel->setActive(false);
    EXPECT_EQ(back(&result), "group");
    EXPECT_EQ(result, BackResult::Handled);

    group->setActive(false);
    EXPECT_EQ(back(&result), "screen");
    EXPECT_EQ(result, BackResult::Leave);

    // Opened again, the group is on top of the screen; the panel was not reopened.
    group->setActive(true);
    EXPECT_EQ(back(), "group");
    panel->setActive(true);
    // The panel stays open while the group closes and reopens. Going by creation or sibling order
    // would still pick the panel, so only the order of opening can give "group" here.
    group->setActive(false);
    group->setActive(true);
    EXPECT_EQ(back(), "group") << "the group was opened after the panel";
}

TEST_F(BackLayers, NothingOpenIsIgnoredAndAHiddenParentClosesItsLayers) {
    // Only the screen's own flag changes. The children keep theirs, yet count as closed because
    // their parent is hidden, and switching the screen back on reopens all three at once.
    screen->setActive(false);
    BackResult result{};
    EXPECT_EQ(back(&result), "");
    EXPECT_EQ(result, BackResult::Ignored);
    screen->setActive(true);
    EXPECT_EQ(back(), "panel") << "reopened with the screen, in the scene's order";
}

TEST(BackClick, PressesAButtonAsATapWouldAndSaysWhyNot) {
    weave::World world;
    world.log().setEcho(false);
    weave::SceneObject* root = world.createObject("canvas");
    root->addComponent<weave::Canvas>();
    weave::SceneObject* obj = world.createObject("okBtn");
    obj->transform().setParent(&root->transform());
    int clicks = 0;
    obj->addComponent<weave::Button>()->addOnClick([&clicks] { ++clicks; });
    std::string logged;
    world.log().addSink([&logged](weave::LogLevel, const std::string& text) { logged += text; });

    world.frame(1 / 60.f);  // a button takes a press from its first frame on, as a tap
    EXPECT_TRUE(clickForBack(*obj));
    EXPECT_EQ(clicks, 1);
    obj->getComponent<weave::Button>()->interactable = false;
    EXPECT_FALSE(clickForBack(*obj));
    EXPECT_EQ(clicks, 1);
    // Compares everything logged since the sink was added, so the press that worked must have
    // logged nothing and the refused one exactly this text.
    EXPECT_EQ(logged, "back: okBtn is not interactable");
}

}  // namespace
