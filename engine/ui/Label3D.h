#pragma once
// Text placed in the 3D scene at its object's position (the prices above the vehicles on
// the character screen). Drawn by the 3D pass, not by a canvas, which finds them in the
// world's list of enabled labels.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAlign.h"

namespace weave {

class Label3D : public ComponentOf<Label3D> {
public:
    std::string text;
    /// World units from baseline to baseline, at the object's scale 1.
    float size = 1;
    Color color;
    TextAlign align = TextAlign::Center;
    /// Turns to face the camera; otherwise it faces along the object's forward axis.
    bool faceCamera = true;
    bool outline = true;
    Color outlineColor{0.08f, 0.08f, 0.1f, 1};
    bool bold = true;
};

}  // namespace weave
