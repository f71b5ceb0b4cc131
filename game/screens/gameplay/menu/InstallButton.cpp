#include "game/screens/gameplay/menu/InstallButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void InstallButton::InstallBtn() {
    if (world().platform().canOfferInstall()) world().platform().offerInstall();
}

void InstallButton::Update() {
    if (installBtn) installBtn->setActive(world().platform().canOfferInstall());
}

void InstallButton::remap(const weave::CloneMap& map) { installBtn = map.map(installBtn); }
