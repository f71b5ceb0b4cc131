#pragma once
// Makes room in a row of icon buttons for one more, shown only at times (the install
// button): while it shows, the row closes up about its centre, just enough for the extra
// button to take a slot on its left within `maxWidth`; when it hides, everything goes back
// where the layout put it.
//
// With `centreShown` it also keeps the buttons that show centred on an upright screen: the
// settings group has no vibration switch where nothing vibrates, and the install button
// comes and goes. Only buttons on the row's own line count (not the privacy button under
// it, which keeps its right end under the right end of its group's shown buttons), and of the
// groups only the one popped in; the row slides there rather than jumps. The
// landscape frames are left alone: sideways the items have places of their own.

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
    bool centreShown = false;
    /// How quickly the row closes on the centre of what shows, per second.
    float centreRate = 14;

    void Start() override;
    void Update() override;

private:
    void apply(bool roomForExtra);
    void keepCentred();
    /// The centre of the buttons shown, in the row's reference pixels; false when none show.
    bool shownCentre(float& at) const;
    void alignOffTheLine() const;

    /// From the scene's storage: the row first shows, and starts, on the game-over screen.
    weave::StorageVector<float> memberX_, innerX_;
    bool started_ = false;
    bool applied_ = false;
    float homeX_ = 0, shift_ = 0;
    bool centred_ = false;
};
