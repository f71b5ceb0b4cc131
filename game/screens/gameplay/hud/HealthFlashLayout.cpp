/*
 * Builds the white overlay that HealthFlash lights on a hit and links it to a new component on the
 * canvas.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/hud/HealthFlash.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

void layOutHealthFlash(GameplayCanvas& s, weave::Transform& healthBarBack) {
    // The size and the closing 23 repeat those of healthBarBack in HudLayout.cpp; change them
    // together, or the flash no longer matches the bar.
    weave::Image* flash =
        shape(s.world, "healthFlashImg", healthBarBack, kCenter, {0, 0}, {236, 46}, {1, 1, 1, 0}, 23);
    flash->raycastTarget = false;
    flash->sceneObject().setActive(false);
    s.canvas.sceneObject().addComponent<HealthFlash>()->healthFlashImg = flash;
}
