/*
 * Builds what a hit shows on the heads-up display, red screen edges and a number, and links both
 * to a HitFeedback on the canvas root. Both start inactive until its routines switch them on.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/Art.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/hud/HitFeedback.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

void layOutHitFeedback(GameplayCanvas& s, weave::Transform& hud) {
    auto* feedback = s.canvas.sceneObject().addComponent<HitFeedback>();

    // The red edges, over the whole screen, notch included; they catch no presses.
    weave::SceneObject* edges = stretched(s.world, "hitEdgeImg", hud);
    bleed(*edges);
    auto* glow = edges->addComponent<weave::Image>();
    glow->sprite = art::edgeGlow(art::cacheOf(s.world));
    // FlashingEdges writes only the alpha, so the red set here is the one that shows.
    glow->color = {0.95f, 0.1f, 0.08f, 0};
    glow->raycastTarget = false;
    edges->setActive(false);
    feedback->hitEdgeImg = glow;

    // The number, placed over the car each frame it shows.
    weave::SceneObject* layer = stretched(s.world, "hitAmountLayer", hud);
    // placeOverCar converts screen pixels into the space of this label's direct parent and writes
    // an anchored position, so the number needs a full-screen parent and a centre anchor.
    weave::Label* amount =
        label(s.world, "hitAmountTxt", layer->transform(), kCenter, {0, 0}, {320, 130}, "", 96);
    amount->outline = true;
    feedback->amountColor = {1, 0.32f, 0.26f, 1};
    amount->color = feedback->amountColor;
    amount->sceneObject().setActive(false);
    feedback->hitAmountTxt = amount;
}
