#pragma once
// "Privacy" in the settings group: opens the consent panel of the page's ads again. It shows
// only where the platform has such a panel (a browser page whose ads asked for consent), and
// the group shows and hides it with its other buttons.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class UIManager;

namespace weave {
class SceneObject;
class Transform;
class World;
}  // namespace weave

class PrivacyButton : public weave::ComponentOf<PrivacyButton> {
public:
    /// Scene object "privacyBtn".
    weave::Ref<weave::SceneObject> privacyBtn;

    void PrivacyBtn();
    void Update() override;
    void remap(const weave::CloneMap& map) override;
};

/// The button in `settingsGroup`, centred at `offset` from the group's centre, with the
/// component on the group.
void layOutPrivacyButton(weave::World& world, UIManager& ui, weave::Transform& settingsGroup,
                         weave::Vec2 offset);
