/*
 * Drives buttons through queued pointer input and whole world frames, then compares the names that
 * their click handlers recorded. A small rig builds the world, one canvas and an event system, and
 * its helpers turn a press, move or release into one frame each, so a tap spans two frames. The
 * tests cover which button receives a press, what cancels a held press, and how clicking by name
 * differs from tapping. Buttons need a frame behind them before they accept a click by name, so
 * those tests run one first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace weave;

namespace {

// A portrait canvas at scale 1 with an event system, so reference pixels are screen pixels.
struct UiRig {
    // The default canvas is kept in a member because makeButton parents to it and some tests
    // change its sorting order or disable it.
    UiRig() {
        canvasObj = world.createObject("Canvas");
        canvas = canvasObj->addComponent<Canvas>();
        world.createObject("EventSystem")->addComponent<EventSystem>();
    }

    /// A 200x100 button centred at `centre`, counting its clicks in `clicks[name]`.
    Button* makeButton(const std::string& name, Vec2 centre, Transform* parent = nullptr) {
        SceneObject* obj = world.createObject(name, parent ? parent : &canvasObj->transform());
        auto* rt = obj->addComponent<RectTransform>();
        // Both anchors sit on the parent's lower-left corner, so the position counts from there. A
        // panel from makePanel fills its parent, so the same coordinates hold inside it.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = {200, 100};
        obj->addComponent<Image>();
        auto* b = obj->addComponent<Button>();
        // The handler captures this rig by address, so a rig must stay where it was built for as
        // long as its buttons can be clicked.
        b->addOnClick([this, name] { clicks.push_back(name); });
        return b;
    }

    SceneObject* makePanel(const std::string& name, Transform* parent) {
        SceneObject* obj = world.createObject(name, parent);
        auto* rt = obj->addComponent<RectTransform>();
        // Anchors at opposite corners with a zero size delta stretch the panel over its whole
        // parent. It has no image, so it groups buttons without catching presses itself.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        return obj;
    }

    // Runs exactly one frame, so the button is still held when this returns and a test can change
    // things before the release.
    void press(Vec2 at) {
        world.input().queueDown(at);
        world.frame(1 / 60.f);
    }
    void moveTo(Vec2 at) {
        world.input().queueMove(at);
        world.frame(1 / 60.f);
    }
    void release(Vec2 at) {
        // The up event carries no position, so the pointer is moved first. Both are handled in the
        // same frame, which makes the release land at the given point.
        world.input().queueMove(at);
        world.input().queueUp();
        world.frame(1 / 60.f);
    }
    void tap(Vec2 down, Vec2 up) {
        press(down);
        release(up);
    }

    World world;
    SceneObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

// Inheriting the rig lets tests use its members directly. The table test below builds plain rigs
// instead, because it needs a new world for every case.
class ButtonInput : public ::testing::Test, public UiRig {};

const Vec2 kA{540, 960};
// With 200x100 buttons, one at kA covers x 440 to 640 and y 910 to 1010, and one at kB covers y
// 550 to 650. They don't overlap, and kNowhere is outside both.
const Vec2 kB{540, 600};
const Vec2 kNowhere{100, 1800};

}  // namespace

// The release at (630, 1000) is 10 units inside the right and top edges. The extra frame at the
// end shows that the click isn't repeated.
TEST_F(ButtonInput, TapOnAVisibleInteractableButtonClicksItOnce) {
    makeButton("Play", kA);
    tap(kA, kA + Vec2{90, 40});  // release near the corner, still inside
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    world.frame(1 / 60.f);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST(ButtonTap, RefusedWhenHiddenDimmedOrReleasedElsewhere) {
    struct Case {
        const char* name;
        std::function<void(UiRig&, Button& a, Button& b)> setUp;
        Vec2 down, up;
    };
    // The first four cases tap the right spot but switch something off beforehand. The last three
    // leave the setup function empty and vary only where the press and release land.
    const Case cases[] = {
        {"not interactable", [](UiRig&, Button& a, Button&) { a.interactable = false; }, kA, kA},
        {"component disabled", [](UiRig&, Button& a, Button&) { a.setEnabled(false); }, kA, kA},
        {"panel inactive",
         [](UiRig&, Button& a, Button&) { a.transform().parent()->sceneObject().setActive(false); }, kA, kA},
        {"canvas disabled", [](UiRig& t, Button&, Button&) { t.canvas->setEnabled(false); }, kA, kA},
        {"released outside", nullptr, kA, kNowhere},
        {"pressed outside, released inside", nullptr, kNowhere, kA},
        {"press and release on different buttons", nullptr, kA, kB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps a disabled canvas or a hidden panel from leaking into the
        // next one.
        UiRig t;
        SceneObject* panel = t.makePanel("Panel", &t.canvasObj->transform());
        Button* a = t.makeButton("A", kA, &panel->transform());
        Button* b = t.makeButton("B", kB, &panel->transform());
        if (c.setUp) c.setUp(t, *a, *b);
        t.tap(c.down, c.up);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(t.clicks.empty()) << t.clicks.front();
    }
}

TEST_F(ButtonInput, HidingTheButtonWhileHeldCancelsTheClick) {
    Button* a = makeButton("A", kA);
    press(kA);
    // No frame runs between hiding and showing, so the press has to be dropped at the moment of
    // hiding. By the release the button is active and under the pointer again.
    a->sceneObject().setActive(false);
    a->sceneObject().setActive(true);
    release(kA);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonInput, TopmostOfOverlappingButtonsTakesTheClick) {
    // Same canvas: the later sibling draws above.
    makeButton("Under", kA);
    // This one covers x 490 to 690, so kA at x 540 lies inside both buttons.
    makeButton("Over", kA + Vec2{50, 0});
    tap(kA, kA);
    EXPECT_EQ(clicks, std::vector<std::string>{"Over"});

    // A higher sorting order wins over tree order, even for a canvas made earlier.
    clicks.clear();
    canvas->sortingOrder = 10;
    SceneObject* low = world.createObject("LowCanvas");
    // This canvas is made later, so tree order alone would put it on top. Order 10 against 5 keeps
    // the first canvas above it.
    low->addComponent<Canvas>()->sortingOrder = 5;
    makeButton("Low", kA, &low->transform());
    tap(kA, kA);
    EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
}

TEST_F(ButtonInput, WhatCoversAButtonDecidesWhereThePressGoes) {
    makeButton("Below", kA);
    SceneObject* cover = world.createObject("Cover", &canvasObj->transform());
    auto* rt = cover->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    // The image is a raycast target by default and fills the canvas as a later sibling, so it
    // takes the press although it has no button.
    auto* dim = cover->addComponent<Image>();

    tap(kA, kA);
    EXPECT_TRUE(clicks.empty()) << "a covering image catches the press";

    dim->raycastTarget = false;
    tap(kA, kA);
    EXPECT_EQ(clicks, std::vector<std::string>{"Below"});

    // A dimmed button on top swallows the press instead of passing it down.
    clicks.clear();
    Button* over = makeButton("Over", kA);
    over->interactable = false;
    tap(kA, kA);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonInput, PressOnAnIconInsideAButtonGoesToTheButton) {
    Button* b = makeButton("Share", kA);
    SceneObject* icon = world.createObject("Icon", &b->transform());
    auto* rt = icon->addComponent<RectTransform>();
    rt->sizeDelta = {40, 40};
    // The icon's image is the topmost thing hit, yet it has no button of its own, so the press has
    // to pass up to the parent that has one.
    icon->addComponent<Image>()->icon = "share";
    tap(kA, kA);
    EXPECT_EQ(clicks, std::vector<std::string>{"Share"});
}

TEST_F(ButtonInput, BlockingCanvasCatchesPressesBelowIt) {
    makeButton("Play", kA);
    SceneObject* overlay = world.createObject("AdOverlay");
    auto* top = overlay->addComponent<Canvas>();
    top->sortingOrder = 1000;
    // The overlay has nothing drawn at kA, so it is this flag that stops the press there. Its own
    // button must still work.
    top->blocksPointer = true;
    Button* close = makeButton("Close", {900, 1800}, &overlay->transform());

    tap(kA, kA);
    EXPECT_TRUE(clicks.empty());
    tap({900, 1800}, {900, 1800});
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"});

    clicks.clear();
    close->sceneObject().setActive(false);
    overlay->setActive(false);
    tap(kA, kA);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

// The pressed state needs three things at once: the hold began on this button, the pointer is over
// it now, and it is interactable. Leaving and coming back keeps the hold alive, so the release
// still clicks.
TEST_F(ButtonInput, PressedWhileHeldOverTheButtonOnly) {
    Button* a = makeButton("A", kA);
    auto* events = world.find("EventSystem")->getComponent<EventSystem>();
    EXPECT_FALSE(a->pressed());
    press(kA);
    EXPECT_TRUE(a->pressed());
    EXPECT_EQ(events->pressedButton(), a);
    EXPECT_TRUE(events->pressBeganOnUi());
    moveTo(kNowhere);
    EXPECT_FALSE(a->pressed());
    moveTo(kA);
    EXPECT_TRUE(a->pressed());
    // The change shows without a frame in between. Unlike hiding, switching this off and on again
    // doesn't cancel the click.
    a->interactable = false;
    EXPECT_FALSE(a->pressed());
    a->interactable = true;
    release(kA);
    EXPECT_FALSE(a->pressed());
    EXPECT_EQ(clicks.size(), 1u);
    world.frame(1 / 60.f);
    EXPECT_FALSE(events->pressBeganOnUi());
}

TEST_F(ButtonInput, OnlyOneEventSystemClicks) {
    // The rig already made one event system. If both handled the pointer, one tap would record two
    // clicks.
    world.createObject("SecondEventSystem")->addComponent<EventSystem>();
    makeButton("A", kA);
    tap(kA, kA);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonInput, HandlersRunInOrderAndLateAdditionsWaitForTheNextClick) {
    Button* b = makeButton("Menu", kA);
    // Drops the rig's recording handler, so that only the numbered ones run.
    b->removeAllOnClick();
    std::vector<int> order;
    b->addOnClick([&] { order.push_back(1); });
    b->addOnClick([&] {
        order.push_back(2);
        // Adds to the handler list while it is being run. The first click gives 1, 2. The second
        // gives 1, 2, 3 and adds another 3, which waits in turn.
        b->addOnClick([&] { order.push_back(3); });
    });
    world.frame(1 / 60.f);  // its Start
    EXPECT_TRUE(b->click());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    order.clear();
    b->click();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// Walks through the reasons for a refusal one by one, checking the exact text of each. Only the
// single successful click may be recorded by the end.
TEST_F(ButtonInput, ClickByNameClicksOrSaysWhyNot) {
    SceneObject* panel = makePanel("Panel", &canvasObj->transform());
    makeButton("Play", kA, &panel->transform());
    Button* gift = makeButton("Gift", kB, &panel->transform());
    world.createObject("Label", &panel->transform());  // a name without a button

    // Before its first frame, as a tap could not reach it either.
    std::string why;
    EXPECT_FALSE(Button::clickByName(world, "Play", &why));
    EXPECT_EQ(why, "Play has not had its first frame yet");
    EXPECT_TRUE(Button::startsNextFrame(world, "Play"));
    world.frame(1 / 60.f);
    EXPECT_FALSE(Button::startsNextFrame(world, "Play"));
    EXPECT_TRUE(Button::clickByName(world, "Play", &why));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    EXPECT_FALSE(Button::clickByName(world, "Store", &why));
    EXPECT_EQ(why, "no button named Store");
    EXPECT_FALSE(Button::clickByName(world, "Label", &why));
    EXPECT_EQ(why, "no button named Label");

    gift->interactable = false;
    EXPECT_FALSE(Button::clickByName(world, "Gift", &why));
    EXPECT_EQ(why, "Gift is not interactable");

    panel->setActive(false);
    EXPECT_FALSE(Button::clickByName(world, "Play", &why));
    EXPECT_EQ(why, "Play is hidden");
    // Leaves out the reason argument, which is optional.
    EXPECT_FALSE(Button::clickByName(world, "Gift"));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonInput, ClickByNamePrefersTheButtonThatCanTakeTheClick) {
    SceneObject* hiddenPanel = makePanel("Old", &canvasObj->transform());
    makeButton("Back", kA, &hiddenPanel->transform());
    hiddenPanel->setActive(false);
    Button* live = makeButton("Back", kB);
    // Both buttons named Back record the same name through the rig, so this second handler is what
    // tells the live one apart. The hidden one comes first in the tree and must not be picked just
    // for that.
    live->addOnClick([&] { clicks.push_back("live"); });
    world.frame(1 / 60.f);
    EXPECT_TRUE(Button::clickByName(world, "Back"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "live"}));
}

// No frame has run here, so the expected text also fixes the order of the checks: being hidden is
// reported ahead of a missing first frame.
TEST_F(ButtonInput, ButtonOutsideAnyCanvasIsHidden) {
    SceneObject* loose = world.createObject("Loose");
    loose->addComponent<Button>();
    std::string why;
    EXPECT_FALSE(Button::clickByName(world, "Loose", &why));
    EXPECT_EQ(why, "Loose is hidden");
}

TEST_F(ButtonInput, AnotherFingersTapPressesTheButtonUnderItAndLeavesThePrimaryPointerAlone) {
    makeButton("A", kA);
    Button* dimmed = makeButton("B", kB);
    dimmed->interactable = false;
    world.frame(1 / 60.f);
    press(kNowhere);  // the steering thumb, held
    const Input& in = world.input();
    struct Case {
        Vec2 at;
        std::vector<std::string> clicks;
    };
    // A working button, a dimmed one and empty space: only the first records a click, and in all
    // three the held pointer must show no press, release or move.
    for (const Case& c : {Case{kA, {"A"}}, Case{kB, {}}, Case{kNowhere, {}}}) {
        clicks.clear();
        world.input().queueTap(c.at);
        world.frame(1 / 60.f);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_TRUE(in.pointerHeld()) << "the tap let go of the primary pointer";
        EXPECT_FALSE(in.pointerPressedThisFrame() || in.pointerReleasedThisFrame());
        EXPECT_EQ(in.pointerPosition(), kNowhere) << "the tap moved the primary pointer";
    }
    clicks.clear();
    // The thumb went down on empty space, so lifting it there clicks nothing.
    release(kNowhere);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonInput, AButtonThatIsNoPointerTargetLetsPressesThroughAndStillTakesClicksByName) {
    makeButton("below", kA);
    Button* through = makeButton("through", kA);
    // Both switches are needed, since the image on the same object would catch the press by
    // itself. The button lies above the other one at the same spot.
    through->pointerTarget = false;
    through->sceneObject().getComponent<Image>()->raycastTarget = false;
    world.frame(1 / 60.f);
    tap(kA, kA);
    EXPECT_EQ(clicks, std::vector<std::string>{"below"});
    EXPECT_TRUE(Button::clickByName(world, "through"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "through"}));
}
