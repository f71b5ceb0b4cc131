#pragma once
// Makes room in a row of icon buttons for one more, shown only at times (the install
// button): while it shows, the row closes up about its centre, just enough for the extra
// button to take a slot on its left within `maxWidth`; when it hides, everything goes back
// where the layout put it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectStorage.h"

namespace weave {
class RectTransform;
class SceneObject;
}  // namespace weave

class IconRowFit : public weave::ComponentOf<IconRowFit> {
public:
    weave::Link<weave::RectTransform> extra{this};
    /// The row's own elements.
    weave::Linked<std::vector<weave::Ref<weave::RectTransform>>> members{this};
    /// Elements inside the members (a group's buttons): they close up with it.
    weave::Linked<std::vector<weave::Ref<weave::RectTransform>>> inner{this};
    /// The row as laid out: its number of slots, the distance between two, and the centre,
    /// in reference pixels.
    int slots = 6;
    float step = 164;
    float centre = 0;
    /// Reference pixels the row may span, and the width of one button.
    float maxWidth = 1040;
    float itemWidth = 132;

    void Start() override;
    void Update() override;

private:
    void apply(bool roomForExtra);

    /// From the scene's storage: the row first shows, and starts, on the game-over screen.
    weave::StorageVector<float> memberX_, innerX_;
    bool started_ = false;
    bool applied_ = false;
};
