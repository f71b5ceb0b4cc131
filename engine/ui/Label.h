#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAlign.h"

namespace weave {

/// A line of text in its RectTransform's box.
class Label : public ComponentOf<Label> {
public:
    std::string text;
    /// Reference pixels from baseline to baseline.
    float fontSize = 48;
    Color color;
    TextAlign align = TextAlign::Center;
    /// A dark rim so that white text reads over the 3D view.
    bool outline = false;
    Color outlineColor{0.08f, 0.08f, 0.1f, 1};
    bool bold = true;
};

}  // namespace weave
