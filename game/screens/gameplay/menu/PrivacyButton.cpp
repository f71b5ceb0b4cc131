#include "game/screens/gameplay/menu/PrivacyButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

void PrivacyButton::PrivacyBtn() {
    if (world().platform().hasPrivacyChoices()) world().platform().openPrivacyChoices();
}

void PrivacyButton::Update() {
    // The panel comes with the page's ad client, some time after the first frame.
    const bool offered = world().platform().hasPrivacyChoices();
    if (privacyBtn && privacyBtn->activeSelf() != offered) privacyBtn->setActive(offered);
}
