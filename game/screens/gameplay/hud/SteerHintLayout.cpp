/*
 * Builds the steering hint under the heads-up display and hands its panel and keys line to a
 * SteerHint on the canvas root. The keys line is a child of the panel, so it shows only when both
 * are active.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/hud/SteerHint.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

namespace {
constexpr weave::Color kHintInk{1, 1, 1, 0.55f};
}  // namespace

void layOutSteerHint(GameplayCanvas& s, weave::Transform& hud) {
    weave::World& world = s.world;
    weave::SceneObject* hint = stretched(world, "steerHint", hud);
    weave::Transform& t = hint->transform();
    // A chevron on each half says where to hold; the words sit above the car.
    icon(world, "steerHintLeft", t, kCenter, {-330, -120}, 220, "arrow_left", kHintInk);
    icon(world, "steerHintRight", t, kCenter, {330, -120}, 220, "arrow_right", kHintInk);
    label(world, "steerHintTxt", t, kCenter, {0, 150}, {1000, 90}, "Hold the left or right half", 62);
    label(world, "steerHintTxt2", t, kCenter, {0, 70}, {1000, 80}, "of the screen to steer", 52);
    weave::Label* keys = label(world, "steerHintKeys", t, kCenter, {0, -10}, {1000, 70},
                               "or press the arrow keys or A and D", 42);
    // Hidden until SteerHint::Update finds a run in play.
    hint->setActive(false);

    // On the canvas root rather than the panel, as SteerHint switches the panel off and must keep
    // updating to switch it on again.
    auto* control = s.canvas.sceneObject().addComponent<SteerHint>();
    control->hint = hint;
    control->keysLine = &keys->sceneObject();
}
