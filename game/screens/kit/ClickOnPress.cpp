#include "game/screens/kit/ClickOnPress.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"

void ClickOnPress::Update() {
    // The release then lands on whatever the click put on screen, so it never clicks twice.
    if (button && world().input().pointerPressedThisFrame() && button->pressed()) button->click();
}
