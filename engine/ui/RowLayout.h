#pragma once
// Stands the shown children of its object side by side, centred on the object, in the order
// of the children: when a button of a row is hidden, the others close up and stay centred.
// A child's own x position is not used; its width is its size (sizeDelta). Read at layout
// time, so the row follows the moment a child is shown or hidden.

#include "engine/core/Component.h"

namespace weave {

class RectTransform;

class RowLayout : public ComponentOf<RowLayout> {
public:
    /// Reference pixels between neighbours.
    float spacing = 0;

    /// Offset of `child`'s centre from the row's centre, reference pixels.
    float centreOf(const RectTransform& child, bool landscapeScreen) const;
};

}  // namespace weave
