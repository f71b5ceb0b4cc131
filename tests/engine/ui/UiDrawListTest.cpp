/*
 * Checks the flat list of images and labels that is collected from a world's canvases for drawing:
 * its order, what is left out, and the corners, colour and scale of each item. Most tests build a
 * small tree with the fixture's helpers, collect, and compare names or item fields. Collecting
 * reads the current state of the tree, so many tests never run a frame; only the pressed state of
 * a button needs input and an event system. The last tests cover 3D labels, which have a list of
 * their own, and the fill arithmetic of an image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Label3D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

using namespace weave;

namespace {

class UiDrawOrder : public ::testing::Test {
protected:
    // Without a parent the canvas becomes a root object; with one it is nested.
    SceneObject* canvas(const std::string& name, int order, Transform* parent = nullptr) {
        SceneObject* obj = world.createObject(name, parent);
        obj->addComponent<Canvas>()->sortingOrder = order;
        return obj;
    }
    SceneObject* image(const std::string& name, SceneObject* parent, Vec2 size = {100, 100}) {
        SceneObject* obj = world.createObject(name, &parent->transform());
        obj->addComponent<RectTransform>()->sizeDelta = size;
        obj->addComponent<Image>();
        return obj;
    }
    // Collects afresh on each call and lists the owners' names in drawing order. The suffix
    // separates the two items of an object that has both an image and a label.
    std::vector<std::string> names() {
        UiDrawList::collect(world, items);
        std::vector<std::string> out;
        for (auto& it : items)
            out.push_back(it.rect->sceneObject().name() +
                          (it.kind == UiDrawList::Kind::Label ? ":text" : ""));
        return out;
    }

    World world;
    // Items hold pointers to components in the world, so they are only good while those objects
    // exist.
    std::vector<UiDrawList::Item> items;
};

}  // namespace

TEST_F(UiDrawOrder, CanvasesBySortingOrderThenTreeOrder) {
    // Made first but drawn after the other two root canvases because of its order of 100. Hud and
    // Menu tie at 0 and keep the order in which they were made.
    SceneObject* overlay = canvas("Overlay", 100);
    SceneObject* hud = canvas("Hud", 0);
    SceneObject* menu = canvas("Menu", 0);
    image("AdCard", overlay);
    SceneObject* bar = image("HealthBar", hud);
    image("HealthFill", bar);
    // The bar's own text comes after its image but before its child, so the fill is drawn over the
    // text.
    bar->addComponent<Label>()->text = "21.4";
    image("Score", hud);
    image("Play", menu);
    // A nested canvas draws as a group of its own, here above the overlay.
    SceneObject* popup = canvas("Popup", 200, &menu->transform());
    image("Sunburst", popup);

    EXPECT_EQ(names(), (std::vector<std::string>{"HealthBar", "HealthBar:text", "HealthFill", "Score", "Play",
                                                 "AdCard", "Sunburst"}));
}

TEST_F(UiDrawOrder, LeavesOutWhatIsHidden) {
    SceneObject* hud = canvas("Hud", 0);
    SceneObject* menu = canvas("Menu", 0);
    SceneObject* panel = image("Panel", hud);
    image("InPanel", panel);
    image("Shown", hud);
    // Only the component is switched off here; the object stays active. The panel below is the
    // other case, where an inactive object hides its children too.
    image("Disabled", hud)->getComponent<Image>()->setEnabled(false);
    image("Menu item", menu);
    // A nested canvas sorts as its own group but still depends on its parent being visible. Its
    // own component stays enabled.
    SceneObject* popup = canvas("Popup", 5, &menu->transform());
    image("Popup item", popup);

    panel->setActive(false);
    menu->getComponent<Canvas>()->setEnabled(false);  // hides its nested canvas too
    EXPECT_EQ(names(), (std::vector<std::string>{"Shown"}));
}

TEST_F(UiDrawOrder, ItemsCarryScreenCornersColourAndScale) {
    // The cast relies on the test world running on the headless platform, whose window size can be
    // set directly.
    auto& p = static_cast<HeadlessPlatform&>(world.platform());
    p.width = 960;
    p.height = 540;
    SceneObject* hud = canvas("Hud", 0);
    SceneObject* coin = image("Coin", hud, {200, 100});
    coin->getComponent<Image>()->color = {1, 0.8f, 0, 1};
    coin->transform().setLocalEulerAngles({0, 0, 30});

    UiDrawList::collect(world, items);
    ASSERT_EQ(items.size(), 1u);
    const auto& it = items[0];
    EXPECT_EQ(it.image, coin->getComponent<Image>());
    EXPECT_EQ(it.color, (Color{1, 0.8f, 0, 1}));
    // At half scale the 200x100 coin covers 100x50 pixels.
    EXPECT_NEAR(it.pixelScale, 0.5f, 1e-5f);
    EXPECT_NEAR(it.rotation, 30, 1e-3f);
    // Corners 0 and 2 are opposite each other, so their midpoint is the centre whatever the
    // rotation. Here it is the middle of the 960x540 window.
    Vec2 centre = (it.corners[0] + it.corners[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 480, 0.01f);
    EXPECT_NEAR(centre.y, 270, 0.01f);
}

TEST_F(UiDrawOrder, ButtonsTintAndShrinkTheirWholeTree) {
    SceneObject* menu = canvas("Menu", 0);
    // Without an event system nothing would turn the queued press into a pressed button.
    world.createObject("EventSystem")->addComponent<EventSystem>();
    SceneObject* play = image("Play", menu, {200, 200});
    auto* button = play->addComponent<Button>();
    SceneObject* caption = world.createObject("Caption", &play->transform());
    caption->addComponent<RectTransform>()->sizeDelta = {200, 200};
    caption->addComponent<Label>()->text = "Play";

    // Pressed: darker and 95 % about the button's centre (540, 960).
    world.input().queueDown({540, 960});
    world.frame(1 / 60.f);
    UiDrawList::collect(world, items);
    ASSERT_EQ(items.size(), 2u);
    for (const auto& it : items) {
        // Neither the image nor the label was given a colour, so the tint itself is expected on
        // both.
        EXPECT_EQ(it.color, button->pressedTint);
        // Half of 200 is 100, and 95 % of that is 95, so the left edge moves from 440 to 445 and
        // the top edge from 1060 to 1055. The caption has the same size and shrinks about the same
        // centre.
        EXPECT_NEAR(it.corners[0].x, 540 - 95, 0.01f);
        EXPECT_NEAR(it.corners[2].y, 960 + 95, 0.01f);
    }

    // Not interactable: dimmed, full size, and as opaque as before (nothing behind shows through
    // a dimmed button), its caption lighter than its shape so that it still reads.
    world.input().queueUp();
    world.frame(1 / 60.f);
    // No frame runs before collecting again, so the dimming has to be worked out from the button's
    // state at that moment.
    button->interactable = false;
    UiDrawList::collect(world, items);
    ASSERT_EQ(items.size(), 2u);
    for (const auto& it : items) {
        EXPECT_LT(it.color.r, 0.9f) << "not dimmed";
        EXPECT_EQ(it.color.a, 1.0f) << "a dimmed button lets the scene show through";
        EXPECT_NEAR(it.corners[0].x, 440, 0.01f);
    }
    // Item 0 is the shape and item 1 the caption, as an object is listed before its children.
    EXPECT_GT(items[1].color.r, items[0].color.r + 0.2f) << "the caption fades into its shape";
}

TEST_F(UiDrawOrder, CollectingAgainReusesTheVector) {
    SceneObject* hud = canvas("Hud", 0);
    for (int i = 0; i < 20; ++i) image("Item" + std::to_string(i), hud);
    UiDrawList::collect(world, items);
    // The first collection may grow the vector. After that the same 20 items must fit in the same
    // storage, and the final size shows that old items are replaced, not added to.
    const UiDrawList::Item* data = items.data();
    size_t capacity = items.capacity();
    for (int i = 0; i < 5; ++i) UiDrawList::collect(world, items);
    EXPECT_EQ(items.data(), data);
    EXPECT_EQ(items.capacity(), capacity);
    EXPECT_EQ(items.size(), 20u);
}

// Three 3D labels exist, but one belongs to another living world and one is on an inactive object,
// which leaves one. None of them needs a canvas.
TEST_F(UiDrawOrder, ThreeDimensionalLabelsOfThisWorldOnly) {
    World other;
    other.createObject("Elsewhere")->addComponent<Label3D>();
    SceneObject* price = world.createObject("Price");
    auto* label = price->addComponent<Label3D>();
    SceneObject* hidden = world.createObject("Hidden");
    hidden->addComponent<Label3D>();
    hidden->setActive(false);

    std::vector<const Label3D*> labels;
    UiDrawList::collect3D(world, labels);
    EXPECT_EQ(labels, (std::vector<const Label3D*>{label}));
}

TEST(UiImage, FillAmountIsClampedAndShapesTheFilledPart) {
    World world;
    auto* img = world.createObject("Bar")->addComponent<Image>();
    img->setFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount(), 1);
    img->setFillAmount(-0.2f);
    EXPECT_EQ(img->fillAmount(), 0);
    // NaN fails every ordered comparison, so it needs a defined result of its own: an empty fill.
    img->setFillAmount(std::nanf(""));
    EXPECT_EQ(img->fillAmount(), 0);

    const Rect full{10, 20, 200, 40};
    img->setFillAmount(0.25f);
    EXPECT_EQ(img->filledPart(full), full) << "no fill method shows the whole image";
    img->fillMethod = FillMethod::Horizontal;
    // A quarter of the width 200 is 50, measured from the left edge.
    EXPECT_EQ(img->filledPart(full), (Rect{10, 20, 50, 40}));
    img->fillFromEnd = true;
    // Filled from the far end, the part starts at 10 + 200 - 50 = 160.
    EXPECT_EQ(img->filledPart(full), (Rect{160, 20, 50, 40}));
    img->fillMethod = FillMethod::Vertical;
    // The fill still runs from the end: a quarter of the height 40 is 10, starting at 20 + 40 - 10
    // = 50.
    EXPECT_EQ(img->filledPart(full), (Rect{10, 50, 200, 10}));
    img->fillMethod = FillMethod::Radial360;
    // A radial fill is described by its sweep: a quarter of 360 degrees.
    EXPECT_EQ(img->fillSweepDegrees(), 90);
}
