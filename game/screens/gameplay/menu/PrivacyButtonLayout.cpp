#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/scenes/GameplayScreensLayout.h"
#include "game/scenes/ScreenKit.h"
#include "game/screens/UIManager.h"
#include "game/screens/gameplay/menu/PrivacyButton.h"

using namespace screenkit;

namespace {
/// Reference pixels: a caption button, as tall as an icon button.
constexpr weave::Vec2 kSize{300, kMinButtonSide};
}  // namespace

void layOutPrivacyButton(weave::World& world, UIManager& ui, weave::Transform& settingsGroup,
                         weave::Vec2 offset) {
    auto* privacy = settingsGroup.sceneObject().addComponent<PrivacyButton>();
    weave::Ref<PrivacyButton> self(privacy);
    UIManager* sound = &ui;
    weave::Button* button = screenkit::button(world, "privacyBtn", settingsGroup, kCenter, offset, kSize,
                                              {kGrey, "", "Privacy", kMinFontSize + 4, -1}, [self, sound] {
                                                  sound->PlayButtonSound();
                                                  if (PrivacyButton* p = self.get()) p->PrivacyBtn();
                                              });
    privacy->privacyBtn = &button->sceneObject();
    button->sceneObject().setActive(false);
}
