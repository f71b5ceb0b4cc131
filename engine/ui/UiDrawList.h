#pragma once
// What the renderer draws of the screen UI, in order, with every layout and button rule
// already applied: each item carries its corners on screen, its final colour (the button
// tints multiplied in) and its scale for text.
//
// Order: canvases by sorting order, then creation; inside a canvas, tree order, each object
// before its children and its image before its label. Inactive objects, disabled
// components and canvases that are not shown are left out. Nested canvases form groups of
// their own. Collecting reuses the caller's vector: nothing is allocated once it has grown.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace weave {

class Canvas;
class Image;
class Label;
class Label3D;
class RectTransform;
class World;

class UiDrawList {
public:
    enum class Kind : uint8_t { Image, Label };

    struct Item {
        Kind kind = Kind::Image;
        /// The element; exactly one is set, as `kind` says.
        const Image* image = nullptr;
        const Label* label = nullptr;
        const RectTransform* rect = nullptr;
        const Canvas* canvas = nullptr;
        /// Lower-left, lower-right, upper-right, upper-left, screen pixels from the
        /// bottom-left, the pressed-button scale included.
        std::array<Vec2, 4> corners{};
        /// The element's colour times the tints of the buttons it lies in.
        Color color;
        /// Screen pixels per reference pixel along the element's x axis (font size, radii).
        float pixelScale = 1;
        /// Counter-clockwise degrees on screen.
        float rotation = 0;
    };

    /// Replaces the contents of `out` with the world's visible UI, in draw order.
    static void collect(World& world, std::vector<Item>& out);
    /// Replaces the contents of `out` with the world's enabled 3D labels.
    static void collect3D(World& world, std::vector<const Label3D*>& out);
};

}  // namespace weave
