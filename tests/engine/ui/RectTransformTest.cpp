#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace weave;

namespace {

void setScreen(World& world, int w, int h) {
    auto& p = static_cast<HeadlessPlatform&>(world.platform());
    p.width = w;
    p.height = h;
}

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

struct LayoutCase {
    const char* name;
    int screenW, screenH;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
};

// On 1920x1080 the reference fits by height: 0.5625 pixels per reference pixel, and the
// canvas is 3413.3 reference pixels wide, so edge-anchored elements sit on the real edges.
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
    {"top-left landscape",               1920, 1080, {0, 1},       {0, 1},       {0, 1},       {40, -40},  {200, 100},
     {22.5f, 1001.25f, 112.5f, 56.25f}},
    {"top-right landscape",              1920, 1080, {1, 1},       {1, 1},       {1, 1},       {-40, -40}, {200, 100},
     {1785, 1001.25f, 112.5f, 56.25f}},
    {"full reference centred landscape", 1920, 1080, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},     {1080, 1920},
     {656.25f, 0, 607.5f, 1080}},
    {"stretch inset landscape",          1920, 1080, {0, 0},       {1, 1},       {0.5f, 0.5f}, {0, 0},     {-80, -80},
     {22.5f, 22.5f, 1875, 1035}},
    {"right edge strip landscape",       1920, 1080, {1, 0},       {1, 1},       {1, 0.5f},    {0, 0},     {300, 0},
     {1751.25f, 0, 168.75f, 1080}},
};
// clang-format on

}  // namespace

TEST(RectTransformLayout, ScreenRectsFollowAnchorsOnBothOrientations) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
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
    const Case cases[] = {
        {1080, 1920, 1, {1080, 1920}},
        {720, 1280, 720.0f / 1080, {1080, 1920}},
        {1080, 2400, 1, {1080, 2400}},             // taller phone: width decides
        {1920, 1080, 0.5625f, {3413.333f, 1920}},  // landscape: height decides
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
    panelRt->anchoredPosition = {100, 0};
    panelRt->sizeDelta = {400, 200};
    panel->transform().setLocalScale({2, 2, 1});
    SceneObject* child = world.createObject("Child", &panel->transform());
    auto* childRt = child->addComponent<RectTransform>();
    childRt->anchorMin = {1, 1};
    childRt->anchorMax = {1, 1};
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
    bar->transform().setLocalEulerAngles({0, 0, 90});

    expectRect(rt->screenRect(), {520, 760, 40, 400});
    EXPECT_TRUE(rt->containsScreenPoint({540, 1100}));  // along the turned bar
    EXPECT_FALSE(rt->containsScreenPoint({700, 960}));  // where it lay before turning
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
    EXPECT_FALSE(rt->containsScreenPoint({540, 960}));
}
