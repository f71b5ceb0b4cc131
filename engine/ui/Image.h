#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/FillMethod.h"
#include "engine/ui/Rect.h"

namespace weave {

struct Texture;

/// A tinted rectangle, a sprite or a named icon, filling its RectTransform.
class Image : public ComponentOf<Image> {
public:
    /// Multiplies the sprite; with no sprite, the fill colour.
    Color color;
    /// Drawn stretched over the rectangle; none draws a flat shape.
    std::shared_ptr<Texture> sprite;
    /// Name of a generated icon the art code draws in place of a sprite ("coin", "video").
    std::string icon;
    /// Reference pixels; half the shorter side makes a pill or a circle.
    float cornerRadius = 0;
    FillMethod fillMethod = FillMethod::None;
    /// Horizontal fills from the right, vertical from the top, radial from the bottom.
    bool fillFromEnd = false;
    /// Radial fills only: the sweep direction.
    bool fillClockwise = true;
    /// Catches the pointer: a press on it goes to the button it belongs to, or to nothing.
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1; not a number counts as empty.
    void setFillAmount(float amount);

    /// The part of `full` that a horizontal or vertical fill shows; `full` itself otherwise.
    Rect filledPart(const Rect& full) const;
    /// Degrees of a radial fill's sweep.
    float fillSweepDegrees() const {
        return fillMethod == FillMethod::Radial360 ? 360.0f * fillAmount_ : 360.0f;
    }

private:
    float fillAmount_ = 1;
};

}  // namespace weave
