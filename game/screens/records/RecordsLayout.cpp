/*
 * Builds the Records scene: services and look first, then camera, canvas, backdrop and event
 * system, and last the RecordsScreen component with the labels and bars it fills. The layout
 * functions store what they make in the screen's fields, and RecordsScreen::show later sets the
 * texts, bar heights and colours. The screen component therefore has to exist before either card
 * is laid out. Positions are given for portrait, and inLandscape adds a second place for what
 * moves on a wide screen.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Art.h"
#include "game/scenes/GameplaySteps.h"
#include "game/scenes/Scenes.h"
#include "game/screens/kit/NumberText.h"
#include "game/screens/kit/ScreenKit.h"
#include "game/screens/records/RecordsScreen.h"

using namespace screenkit;
using weave::Vec2;

namespace {
constexpr Vec2 kCardSize{920, 600};
constexpr Vec2 kPlotSize{840, 420};
// 840 / 30 = 28 pixels for each bar, of which the bar itself takes 20 and the gap 8.
constexpr float kBarPitch = kPlotSize.x / RecordsScreen::kPlotted;

// In landscape the two cards are centred 470 to either side and are 880 wide, which leaves 60
// between them. This card's top is at -5 + 235 = 230 and the plot card's at -50 + 280 = 230, so
// changing one height calls for a new offset too.
void layOutStats(weave::World& world, RecordsScreen& screen, weave::Transform& t) {
    weave::Image* card = shape(world, "statsCard", t, kCenter, {0, 250}, {920, 470}, kCard, 48);
    // Sideways, level with the plot's card beside it, both a little narrower so that they keep a
    // margin from the screen's sides.
    inLandscape(card->sceneObject(), kCenter, {-470, -5}, {880, 470});
    card->raycastTarget = false;
    for (size_t i = 0; i < screen.statTxt.size(); ++i) {
        // The five rows sit at 170, 85, 0, -85 and -170, even about the card's centre. A sixth
        // would fall at -255, past the card's half height of 235.
        const float y = 170 - 85 * static_cast<float>(i);
        screen.statTxt[i] = label(world, "statTxt" + decimalString(i + 1), card->transform(), kCenter, {0, y},
                                  {840, 76}, "", 50);
    }
}

void layOutPlot(weave::World& world, RecordsScreen& screen, weave::Transform& t) {
    weave::Image* card = shape(world, "plotCard", t, kCenter, {0, -370}, kCardSize, kCard, 48);
    // Sideways a little shorter: on a notched phone's short safe area the best line above and
    // the banner below leave it no more.
    inLandscape(card->sceneObject(), kCenter, {470, -50}, {880, 560});
    card->raycastTarget = false;
    weave::Transform& c = card->transform();
    weave::Label* caption = label(world, "plotCaption", c, kTop, {0, -60}, {840, 70}, "LAST 30 RUNS", 48);
    caption->color = {0.75f, 0.8f, 0.9f, 1};
    weave::SceneObject* plot = element(world, "plot", c, kCenter, {0, -40}, kPlotSize);
    weave::Transform& p = plot->transform();
    weave::Image* base = shape(world, "plotBase", p, kBottom, {0, -4}, {kPlotSize.x, 6}, kGrey, 3);
    base->raycastTarget = false;
    weave::Image* topLine = shape(world, "plotTop", p, kTop, {0, 0}, {kPlotSize.x, 3}, {1, 1, 1, 0.25f});
    topLine->raycastTarget = false;
    // Has to equal the plot's height, so that the tallest bar ends at the plotTop line; it
    // replaces the field's default.
    screen.plotHeight = kPlotSize.y;
    screen.plotTopTxt = label(world, "plotTopTxt", p, kTopRight, {-100, 36}, {220, 56}, "", 42);
    screen.plotTopTxt->align = weave::TextAlign::Right;
    for (size_t b = 0; b < RecordsScreen::kPlotted; ++b) {
        // The centre of slot b, measured from the middle of the plot: the first bar is at 14 - 420
        // = -406 and the last at 826 - 420 = 406.
        const float x = kBarPitch * (static_cast<float>(b) + 0.5f) - kPlotSize.x / 2;
        weave::Image* bar =
            shape(world, "bar" + decimalString(b + 1), p, kBottom, {x, 0}, {kBarPitch - 8, 10}, kBlue, 6);
        bar->raycastTarget = false;
        screen.bars[b] = bar;
    }
    screen.emptyTxt = label(world, "plotEmptyTxt", p, kCenter, {0, 0}, {800, 80}, "No runs yet", 52);
}
}  // namespace

void buildRecordsScene(weave::World& world) {
    // The services normally come from the gameplay scene and survive; a scene opened first
    // brings its own.
    buildGameplayServices(world);
    addSceneLook(world);
    weave::SceneObject* cameraObj = world.createObject("MainCamera");
    cameraObj->setTag("MainCamera");
    cameraObj->addComponent<weave::Camera>()->backgroundColor = art::skyHorizonColor();

    // The call needs its namespace, because the local variable canvas hides the function of the
    // same name.
    weave::Canvas* canvas = screenkit::canvas(world, "RecordsScreen");
    weave::Transform& t = canvas->transform();
    auto* background = stretched(world, "recordsBackground", t)->addComponent<weave::Image>();
    background->color = {0.07f, 0.09f, 0.14f, 1};
    background->raycastTarget = false;
    bleed(background->sceneObject());
    world.createObject("EventSystem")->addComponent<weave::EventSystem>();

    auto* screen = canvas->sceneObject().addComponent<RecordsScreen>();
    RecordsScreen* s = screen;
    // The font size of 0 goes unused as the caption is empty, and the radius of -1 turns the 132
    // square into a circle.
    button(world, "backBtn", t, kTopLeft, {100, -100}, {132, 132}, {kGrey, "arrow_left", "", 0, -1},
           [s] { s->BackBtn(); });
    inLandscape(label(world, "recordsTitle", t, kTop, {0, -270}, {900, 140}, "RECORDS", 110)->sceneObject(),
                kTop, {0, -100});
    screen->bestTxt = label(world, "recordsBestTxt", t, kTop, {0, -430}, {960, 110}, "BEST 00:00:00", 84);
    screen->bestTxt->color = kGold;
    // In landscape this label ends 270 below the top edge. On a canvas 1080 high that is 270 above
    // the centre, 40 clear of the cards' tops at 230.
    inLandscape(screen->bestTxt->sceneObject(), kTop, {0, -215});
    layOutStats(world, *screen, t);
    layOutPlot(world, *screen, t);
}
