/*
 * Gives the render settings an object of their own and hands them the icon lookup function, not a
 * picture.
 */
#include "game/scenes/SceneLook.h"

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/art/Art.h"

void addSceneLook(weave::World& world) {
    auto* look = world.createObject("RenderSettings")->addComponent<weave::RenderSettings>();
    look->skyTopColor = art::skyTopColor();
    look->iconTexture = &art::icon;
}
