/*
 * Stores the fill amount and cuts a rectangle down to its filled part.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace weave {

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : clamp01(amount); }

Rect Image::filledPart(const Rect& full) const {
    Rect r = full;
    if (fillMethod == FillMethod::Horizontal) {
        r.width = full.width * fillAmount_;
        // Keeps the far edge fixed: 200 wide at 0.25 leaves 50, starting 150 further right.
        if (fillFromEnd) r.x = full.x + full.width - r.width;
    } else if (fillMethod == FillMethod::Vertical) {
        r.height = full.height * fillAmount_;
        if (fillFromEnd) r.y = full.y + full.height - r.height;
    }
    return r;
}

}  // namespace weave
