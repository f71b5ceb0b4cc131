#pragma once
// The screen UI of one frame as one vertex stream, cut into as few draw calls as the
// sprites allow.
//
// Every vertex carries, besides its position, colour and texture coordinate, its place in
// its element's own rectangle (pixels from the centre), the rectangle's half size and a
// corner radius: the fragment shader cuts rounded corners from that with a smooth edge, so
// a rounded button is two triangles, at any size and any press scale. Fills only change
// which part of the rectangle is covered, never those shape coordinates, so a filled bar
// keeps its rounded ends. Text uses the same stream with the font atlas on its own
// texture unit, but a program of its own: a software rasterizer runs every branch of a
// shader for every pixel, so shapes and glyphs sharing one would each pay for the other. A
// batch is a run of text, or a run of shapes with at most one sprite texture.
//
// Triangles are listed as they are drawn (no index buffer): draw order is list order.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UiDrawList.h"

namespace weave {

class FontAtlas;
struct Texture;

class UiMesh {
public:
    enum class Mode : uint8_t {
        /// Flat colour, rounded by the shape coordinates.
        Shape = 0,
        /// The sprite times the colour, rounded likewise.
        Sprite = 1,
        /// A glyph of the font atlas; `radius` holds the distance threshold (0..1).
        Glyph = 2,
    };

    struct Vertex {
        /// Screen pixels from the bottom-left.
        Vec2 position;
        /// Sprite or atlas coordinates, v down from the texture's top row.
        Vec2 uv;
        uint8_t color[4] = {255, 255, 255, 255};
        /// Pixels from the element's centre, along its own axes.
        Vec2 local;
        Vec2 halfSize;
        float radius = 0;
        float mode = 0;
    };

    struct Batch {
        /// The sprite bound for this run; none when no element of it has one.
        const Texture* sprite = nullptr;
        /// Glyphs only; else shapes and sprites only.
        bool text = false;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
    };

    void clear();
    /// An image item; `sprite` is the texture resolved for it (its sprite or icon), if any.
    void addImage(const UiDrawList::Item& item, const Texture* sprite);
    /// A label item, laid out with `font`.
    void addLabel(const UiDrawList::Item& item, const FontAtlas& font);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }

    /// The covered part of a radial fill, in the unit square of its rectangle: the centre,
    /// then points along the edge in sweep order. Returns the point count (0 when empty);
    /// each neighbouring pair of edge points forms a triangle with the centre.
    static int radialFan(float amount, bool fromBottom, bool clockwise, std::array<Vec2, 7>& out);
    /// Distance threshold of a glyph's outline, wide in proportion to the bake.
    static float outlineThreshold(const FontAtlas& font);

private:
    /// An element's rectangle on screen: its lower-left corner and its unit axes.
    struct Frame {
        Vec2 origin, ex, ey;
        float width = 0, height = 0;
        Vec2 at(Vec2 unit) const;
    };
    static Frame frameOf(const std::array<Vec2, 4>& corners);

    /// Makes the last batch one that can take an element of this kind.
    void useBatch(const Texture* sprite, bool text);
    void addFilledShape(const Frame& frame, const UiDrawList::Item& item, Mode mode, float radius);
    /// A triangle given in the unit square of the element.
    void unitTriangle(const Frame& frame, Vec2 a, Vec2 b, Vec2 c, const Vertex& style);
    void unitRect(const Frame& frame, Vec2 lo, Vec2 hi, const Vertex& style);
    void addGlyphs(const Frame& frame, const Color& color, Mode mode, float threshold);

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<TextLayout::Quad> glyphs_;
};

}  // namespace weave
