/*
 * Checks where UI elements land on the screen: anchors, pivots, scale, rotation, safe-area insets,
 * landscape frames and rows. A canvas works in reference pixels, based on 1080 x 1920 upright or
 * 1920 x 1080 sideways, and one scale factor turns them into screen pixels with the origin at the
 * lower left. Tests set the screen size on the headless platform, build a small tree under a
 * canvas and compare rectangles. These are asked for without running a frame, so they have to
 * follow the screen, the tree and the active flags as they are at the call.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"

using namespace weave;

namespace {

// The cast is unchecked, so the world must be running on the headless platform, as a World built
// with no arguments does in these tests.
void setScreen(World& world, int w, int h) {
    auto& p = static_cast<HeadlessPlatform&>(world.platform());
    p.width = w;
    p.height = h;
}

// Allows a hundredth of a pixel, because scales such as 390 / 1080 have no exact float value.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

// Position and size are in reference pixels, expected is in screen pixels. In the top-left
// landscape case the scale is 0.5, so the inset of 40 becomes 20 and 200 x 100 becomes 100 x 50;
// the top edge is at 540 - 20 = 520 and the lower edge at 470. On a stretched axis the size is
// added to the span between the anchors, so -80 leaves 40 free on each side.
struct LayoutCase {
    const char* name;
    int screenW, screenH;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
};

// On 960x540 the turned reference fits exactly: 0.5 pixels per reference pixel, as on
// 540x960, and the canvas is 1920 by 1080 reference pixels; edge-anchored elements sit on
// the real edges.
// clang-format off
const LayoutCase kLayouts[] = {
    // name                              screen      anchorMin     anchorMax     pivot         position    size
    {"centre portrait",                  1080, 1920, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},     {200, 100},
     {440, 910, 200, 100}},
    {"top-left portrait",                1080, 1920, {0, 1},       {0, 1},       {0, 1},       {40, -40},  {200, 100},
     {40, 1780, 200, 100}},
    {"top-right portrait",               1080, 1920, {1, 1},       {1, 1},       {1, 1},       {-40, -40}, {200, 100},
     {840, 1780, 200, 100}},
    {"bottom-left corner, centre pivot", 1080, 1920, {0, 0},       {0, 0},       {0.5f, 0.5f}, {0, 0},     {100, 100},
     {-50, -50, 100, 100}},
    {"stretch inset portrait",           1080, 1920, {0, 0},       {1, 1},       {0.5f, 0.5f}, {0, 0},     {-80, -80},
     {40, 40, 1000, 1840}},
    {"bottom edge strip portrait",       1080, 1920, {0, 0},       {1, 0},       {0.5f, 0},    {0, 20},    {0, 150},
     {0, 20, 1080, 150}},
    {"top-left landscape",               960, 540,   {0, 1},       {0, 1},       {0, 1},       {40, -40},  {200, 100},
     {20, 470, 100, 50}},
    {"top-right landscape",              960, 540,   {1, 1},       {1, 1},       {1, 1},       {-40, -40}, {200, 100},
     {840, 470, 100, 50}},
    {"portrait-sized centred landscape", 960, 540,   {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},     {1080, 1920},
     {210, -210, 540, 960}},
    {"stretch inset landscape",          960, 540,   {0, 0},       {1, 1},       {0.5f, 0.5f}, {0, 0},     {-80, -80},
     {20, 20, 920, 500}},
    {"right edge strip landscape",       960, 540,   {1, 0},       {1, 1},       {1, 0.5f},    {0, 0},     {300, 0},
     {810, 0, 150, 540}},
};
// clang-format on

}  // namespace

TEST(RectTransformLayout, ScreenRectsFollowAnchorsOnBothOrientations) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no element or screen size carries over.
        World world;
        setScreen(world, c.screenW, c.screenH);
        SceneObject* root = world.createObject("Canvas");
        root->addComponent<Canvas>();
        SceneObject* obj = world.createObject("Element", &root->transform());
        auto* rt = obj->addComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        expectRect(rt->screenRect(), c.expected);
    }
}

TEST(CanvasScale, FitsTheWholeReferenceOnScreen) {
    struct Case {
        int w, h;
        float scale;
        Vec2 size;
    };
    // The scale is the smaller of short side / 1080 and long side / 1920, and the size is the
    // screen divided by it. For 844 x 390 that is min(0.361, 0.440), so the canvas is about 2337
    // by 1080; for 768 x 1024 it is min(0.711, 0.533), which gives 1440 by 1920.
    const Case cases[] = {
        {1080, 1920, 1, {1080, 1920}},
        {720, 1280, 720.0f / 1080, {1080, 1920}},
        {1080, 2400, 1, {1080, 2400}},  // taller phone: width decides
        // Landscape scales like the same screen upright: the shorter side decides.
        {1920, 1080, 1, {1920, 1080}},
        {844, 390, 390.0f / 1080, {2337.231f, 1080}},
        // Squatter than the reference: the longer side decides, so all of it still shows.
        {768, 1024, 1024.0f / 1920, {1440, 1920}},
        {1024, 768, 1024.0f / 1920, {1920, 1440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        World world;
        setScreen(world, c.w, c.h);
        auto* canvas = world.createObject("Canvas")->addComponent<Canvas>();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01f);
    }
}

TEST(RectTransformLayout, ChildrenLayOutInsideTheirParentWithItsScale) {
    World world;
    SceneObject* root = world.createObject("Canvas");
    root->addComponent<Canvas>();
    // A plain object between the canvas and the panel passes the canvas rectangle through.
    SceneObject* group = world.createObject("Group", &root->transform());
    SceneObject* panel = world.createObject("Panel", &group->transform());
    auto* panelRt = panel->addComponent<RectTransform>();
    // Moves the centre from 540 to 640: the panel's own scale, set below, doubles its size but not
    // this offset.
    panelRt->anchoredPosition = {100, 0};
    panelRt->sizeDelta = {400, 200};
    panel->transform().setLocalScale({2, 2, 1});
    SceneObject* child = world.createObject("Child", &panel->transform());
    auto* childRt = child->addComponent<RectTransform>();
    childRt->anchorMin = {1, 1};
    childRt->anchorMax = {1, 1};
    // With anchors and pivot at the top right, the child's corner meets the panel's at (1040,
    // 1160), and 50 x 20, doubled, reaches back from there to (940, 1120).
    childRt->pivot = {1, 1};
    childRt->sizeDelta = {50, 20};

    // Panel: 800x400 on screen about its centre (640, 960).
    expectRect(panelRt->screenRect(), {240, 760, 800, 400});
    // Child: its parent's top-right corner, doubled.
    expectRect(childRt->screenRect(), {940, 1120, 100, 40});
}

TEST(RectTransformLayout, RotationTurnsAboutThePivotAndHitsFollowIt) {
    World world;
    SceneObject* root = world.createObject("Canvas");
    root->addComponent<Canvas>();
    SceneObject* bar = world.createObject("Bar", &root->transform());
    auto* rt = bar->addComponent<RectTransform>();
    rt->sizeDelta = {400, 40};
    // Before the turn the bar spans 340 to 740 by 940 to 980 about its centre (540, 960); a
    // quarter turn swaps the two extents.
    bar->transform().setLocalEulerAngles({0, 0, 90});

    expectRect(rt->screenRect(), {520, 760, 40, 400});
    EXPECT_TRUE(rt->containsScreenPoint({540, 1100}));  // along the turned bar
    EXPECT_FALSE(rt->containsScreenPoint({700, 960}));  // where it lay before turning
    // Corner 0 lies (-200, -20) from the pivot; turned 90 degrees counter-clockwise that is (20,
    // -200), which gives (560, 760).
    auto corners = rt->placement().corners();
    // Counter-clockwise: the lower-left corner turns to the lower-right.
    EXPECT_NEAR(corners[0].x, 560, 0.01f);
    EXPECT_NEAR(corners[0].y, 760, 0.01f);
}

TEST(RectTransformLayout, ZeroScaleHitsNothing) {
    World world;
    SceneObject* root = world.createObject("Canvas");
    root->addComponent<Canvas>();
    SceneObject* obj = world.createObject("Hidden", &root->transform());
    auto* rt = obj->addComponent<RectTransform>();
    obj->transform().setLocalScale({0, 0, 1});
    // The point is the element's own centre, where even a tiny element would be hit. A zero scale
    // cannot be inverted to bring a screen point back into the element, so the answer has to be a
    // plain no.
    EXPECT_FALSE(rt->containsScreenPoint({540, 960}));
}

namespace {

/// A canvas on a 390x844 phone at three device pixels per CSS pixel, with the insets of a
/// notch and a home indicator (47 and 34 CSS pixels).
struct NotchedPhone {
    World world;
    SceneObject* root = nullptr;
    explicit NotchedPhone(bool landscape = false) {
        auto& p = static_cast<HeadlessPlatform&>(world.platform());
        // 390 x 844 at three device pixels each is 1170 x 2532.
        p.width = landscape ? 2532 : 1170;
        p.height = landscape ? 1170 : 2532;
        // Left, top, right and bottom in device pixels: 3 * 47 = 141 and 3 * 34 = 102. Sideways,
        // 141 is kept free on both the left and the right, and 63 at the bottom.
        p.safeArea = landscape ? SafeAreaInsets{141, 0, 141, 63} : SafeAreaInsets{0, 141, 0, 102};
        root = world.createObject("Canvas");
        root->addComponent<Canvas>();
    }
    // Leaves anchoredPosition at its default, so an element whose pivot equals its anchors touches
    // that edge or corner of its parent. With no parent given it hangs directly on the canvas.
    RectTransform* element(const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                           Transform* parent = nullptr) {
        auto* rt =
            world.createObject(name, parent ? parent : &root->transform())->addComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        return rt;
    }
};

}  // namespace

TEST(SafeAreaLayout, EdgeAnchoredElementsKeepClearOfTheInsetsOnBothOrientations) {
    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        NotchedPhone phone(landscape);
        const SafeAreaInsets in = phone.world.platform().safeAreaInsets();
        const float w = landscape ? 2532 : 1170, h = landscape ? 1170 : 2532;
        // The short side decides in both orientations, as 1170 / 1080 = 1.083 is less than 2532 /
        // 1920 = 1.319. The insets do not enter into the scale.
        const float s = 1170.0f / 1080;
        RectTransform* topLeft = phone.element("TopLeft", {0, 1}, {0, 1}, {0, 1}, {100, 100});
        RectTransform* bottomRight = phone.element("BottomRight", {1, 0}, {1, 0}, {1, 0}, {100, 100});
        RectTransform* panel = phone.element("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        // Upright, 100 reference pixels are 108.33 on screen, so the lower edge is at 2532 - 141 -
        // 108.33 = 2282.67.
        expectRect(topLeft->screenRect(), {in.left, h - in.top - 100 * s, 100 * s, 100 * s});
        expectRect(bottomRight->screenRect(), {w - in.right - 100 * s, in.bottom, 100 * s, 100 * s});
        // Anchors from 0 to 1 span the safe area and not the whole screen.
        expectRect(panel->screenRect(), {in.left, in.bottom, w - in.left - in.right, h - in.top - in.bottom});
    }
}

TEST(SafeAreaLayout, BleedingSidesReachTheScreenEdgeOnlyWhereFlushWithTheParent) {
    NotchedPhone phone;
    // A dim over the whole safe area bleeds to the whole screen.
    RectTransform* dim = phone.element("Dim", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    // The sides of the dim lie on the safe area's border, so the lower one moves out by 102 and
    // the upper one by 141.
    dim->bleed = true;
    expectRect(dim->screenRect(), {0, 0, 1170, 2532});
    // A strip on the bottom edge reaches down under the home indicator, not up.
    RectTransform* strip = phone.element("Strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 170});
    RectTransform* stripBack =
        phone.element("StripBack", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, &strip->transform());
    // StripBack fills the strip, whose lower edge is on the safe area's border, so it grows down
    // by 102. Its top lies 170 * s = 184.17 above that border, well inside the safe area, and
    // stays where it is.
    stripBack->bleed = true;
    const float s = 1170.0f / 1080;
    expectRect(strip->screenRect(), {0, 102, 1170, 170 * s});
    expectRect(stripBack->screenRect(), {0, 0, 1170, 102 + 170 * s});
    // A panel inset from its parent's sides bleeds nowhere.
    RectTransform* card = phone.element("Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
    card->bleed = true;
    // Centred in the safe area, which runs from 102 up to 2532 - 141 = 2391, and not in the whole
    // screen.
    expectRect(card->screenRect(), {585 - 200 * s, (102 + 2391) * 0.5f - 150 * s, 400 * s, 300 * s});
}

TEST(SafeAreaLayout, InsetsLargerThanTheScreenLeaveAnEmptyAreaNotANegativeOne) {
    World world;
    auto& p = static_cast<HeadlessPlatform&>(world.platform());
    p.width = 100;
    p.height = 200;
    // Left and right take 160 of 100 pixels, top and bottom 300 of 200; plain subtraction would
    // leave -60 by -100.
    p.safeArea = {80, 150, 80, 150};
    auto* canvas = world.createObject("Canvas")->addComponent<Canvas>();
    Rect r = canvas->safeRect();
    EXPECT_GE(r.width, 0);
    EXPECT_GE(r.height, 0);
    EXPECT_LE(r.x + r.width, canvas->size().x + 0.01f);
    EXPECT_LE(r.y + r.height, canvas->size().y + 0.01f);
}

TEST(RectTransformLayout, LandscapeFrameReplacesThePortraitOneWhileTheScreenIsWide) {
    World world;
    SceneObject* root = world.createObject("Canvas");
    root->addComponent<Canvas>();
    auto* rt = world.createObject("Play", &root->transform())->addComponent<RectTransform>();
    rt->sizeDelta = {360, 360};
    rt->anchoredPosition = {0, 40};
    // Two anchors, then position and size, which take the place of the values above while the
    // screen is wider than it is high.
    rt->landscape = RectTransform::Frame{{0.5f, 0.5f}, {0.5f, 0.5f}, {480, 60}, {300, 300}};

    setScreen(world, 540, 960);  // 0.5 pixels per reference pixel either way
    // The centre (270, 480) moves up by 40 * 0.5 = 20 and the size is 360 * 0.5 = 180, so the
    // rectangle starts at (270 - 90, 500 - 90).
    expectRect(rt->screenRect(), {180, 410, 180, 180});
    setScreen(world, 960, 540);
    // The centre (480, 270) plus (240, 30) is (720, 300), less half of 150 on each axis. The
    // element switches as soon as the screen turns, with no frame in between.
    expectRect(rt->screenRect(), {645, 225, 150, 150});
}

TEST(RectTransformLayout, RowCentresWhicheverChildrenAreShown) {
    World world;
    SceneObject* root = world.createObject("Canvas");
    root->addComponent<Canvas>();
    SceneObject* rowObj = world.createObject("Row", &root->transform());
    rowObj->addComponent<RectTransform>()->sizeDelta = {1000, 100};
    rowObj->addComponent<RowLayout>()->spacing = 20;
    std::vector<RectTransform*> cells;
    for (float width : {100.0f, 200.0f, 100.0f}) {
        auto* rt = world.createObject("Cell", &rowObj->transform())->addComponent<RectTransform>();
        rt->sizeDelta = {width, 100};
        rt->anchoredPosition = {999, 0};  // ignored inside a row
        cells.push_back(rt);
    }
    auto centreX = [](RectTransform* rt) { return rt->screenRect().center().x; };

    // Widths and gaps add up to 100 + 20 + 200 + 20 + 100 = 440, so the cells run from 320 to 760
    // and the first one's centre is 320 + 50 = 370.
    EXPECT_NEAR(centreX(cells[0]), 540 - 170, 0.01f);
    EXPECT_NEAR(centreX(cells[1]), 540, 0.01f);
    EXPECT_NEAR(centreX(cells[2]), 540 + 170, 0.01f);
    cells[1]->sceneObject().setActive(false);
    // A hidden cell gives up its width and one gap: 100 + 20 + 100 = 220 starts at 430, which puts
    // the centres at 480 and 600.
    EXPECT_NEAR(centreX(cells[0]), 540 - 60, 0.01f);
    EXPECT_NEAR(centreX(cells[2]), 540 + 60, 0.01f);
    cells[2]->sceneObject().setActive(false);
    EXPECT_NEAR(centreX(cells[0]), 540, 0.01f);
}
