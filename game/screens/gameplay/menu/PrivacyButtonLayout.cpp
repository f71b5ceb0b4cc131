#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/menu/MenuLayout.h"
#include "game/screens/gameplay/menu/PrivacyButton.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

namespace {
/// Reference pixels: a caption button, as tall as an icon button.
constexpr weave::Vec2 kSize{300, kMinButtonSide};
}  // namespace

void layOutPrivacyButton(GameplayCanvas& s, weave::Transform& settingsGroup, weave::Vec2 offset) {
    auto* privacy = s.canvas.sceneObject().addComponent<PrivacyButton>();
    weave::SceneObject& obj = button(s.world, "privacyBtn", settingsGroup, kCenter, offset, kSize,
                                     {kGrey, "", "Privacy", kMinFontSize + 4, -1},
                                     withSound(s.ui, *privacy, &PrivacyButton::PrivacyBtn))
                                  ->sceneObject();
    // Sideways over the row, under the left column's best score: under the row stands the banner.
    inLandscape(obj, kCenter, {offset.x, menu::kLandscapePrivacyRise});
    obj.setActive(false);
    privacy->privacyBtn = &obj;
}
