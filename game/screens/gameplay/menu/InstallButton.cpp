/*
 * Matches the install button's visibility each frame to whether the platform can offer an install.
 */
#include "game/screens/gameplay/menu/InstallButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

void InstallButton::InstallBtn() {
    // Asked again at the tap, as the offer may have lapsed.
    if (world().platform().canOfferInstall()) world().platform().offerInstall();
}

void InstallButton::Update() {
    if (installBtn) installBtn->setActive(world().platform().canOfferInstall());
}
