#pragma once
// "Privacy" in the settings group: opens the consent panel of the page's ads again. It shows
// only where the platform has such a panel (a browser page whose ads asked for consent), and
// the group shows and hides it with its other buttons. The component sits on the canvas root.

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

struct GameplayCanvas;

namespace weave {
class SceneObject;
class Transform;
}  // namespace weave

class PrivacyButton : public weave::ComponentOf<PrivacyButton> {
public:
    /// Scene object "privacyBtn".
    weave::Link<weave::SceneObject> privacyBtn{this};

    void PrivacyBtn();
    void Update() override;
};

/// The button in `settingsGroup`, centred at `offset` from the group's centre.
void layOutPrivacyButton(GameplayCanvas& s, weave::Transform& settingsGroup, weave::Vec2 offset);
