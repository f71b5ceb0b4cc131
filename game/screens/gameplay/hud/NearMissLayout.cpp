/*
 * Sets up near-miss counting and its display on two separate objects: RunTally detects a close
 * pass and raises NearMissed, and NearMissPopup answers by moving and fading the texts built here.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label3D.h"
#include "game/art/Art.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/hud/NearMissPopup.h"
#include "game/screens/gameplay/hud/RunTally.h"
#include "game/screens/kit/ScreenKit.h"

namespace {
weave::Label3D* text3D(weave::World& world, const char* name, weave::Transform& parent, weave::Vec3 at,
                       float size, weave::Color color) {
    weave::SceneObject* obj = world.createObject(name, &parent);
    obj->transform().setLocalPosition(at);
    auto* l = obj->addComponent<weave::Label3D>();
    l->size = size;
    l->color = color;
    l->outline = true;
    return l;
}
}  // namespace

void layOutNearMiss(GameplayCanvas& s) {
    weave::World& world = s.world;
    world.createObject("RunTally")->addComponent<RunTally>();

    weave::SceneObject* root = world.createObject("NearMiss");
    auto* popup = root->addComponent<NearMissPopup>();
    popup->whoosh.clip = art::soundLater(art::cacheOf(world), "whoosh");
    // The texts get a child of their own because the popup switches them off between near misses,
    // while its component on the root must keep hearing NearMissed.
    weave::SceneObject* texts = world.createObject("nearMissPopup", &root->transform());
    popup->popup = texts;
    popup->closeTxt = text3D(world, "closeTxt", texts->transform(), {0, 0, 0}, 1.1f, screenkit::kWhite);
    // Placed below closeTxt, so hiding it for a streak of 1 leaves the first line where it was.
    popup->streakTxt = text3D(world, "streakTxt", texts->transform(), {0, -1.3f, 0}, 1.4f, screenkit::kGold);
    texts->setActive(false);
}
