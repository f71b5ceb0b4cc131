/*
 * Turns the image and label items of a frame into one triangle list, plus the batches that cut it
 * into draw calls. Each item that is drawn takes the same path: its screen corners become a Frame,
 * useBatch() extends or opens a run, the triangles are appended, and the run's vertex count is
 * taken from the end of the list. useBatch() therefore has to come before the item's first vertex,
 * and items have to be added in the order they are to be drawn.
 */
#include "engine/render/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace weave {

namespace {

/// Outline width as a share of the bake's pixel height, kept inside the distance field.
constexpr float kOutlineShare = 0.085f;

// Clamping comes before the cast, so a channel outside 0..1 saturates instead of wrapping in the
// byte: 1.2 gives 255, and 0.5 rounds to 128.
void storeColor(uint8_t out[4], const Color& c) {
    const float channels[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(std::lround(clamp01(channels[i]) * 255.0f));
}

/// Edge point of the unit square seen from its centre at `degrees` along the sweep.
Vec2 edgePoint(float degrees, bool fromBottom, bool clockwise) {
    // Zero degrees points straight up. Dividing by the larger component pushes the direction out
    // to the square's edge: 45 degrees clockwise is about (0.71, 0.71) and lands on the corner (1,
    // 1).
    float a = degrees * kDeg2Rad;
    Vec2 d{clockwise ? std::sin(a) : -std::sin(a), std::cos(a)};
    // A half turn rather than a flip, so the sweep keeps its sense of rotation when it starts at
    // the bottom.
    if (fromBottom) d = {-d.x, -d.y};
    float reach = std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * 0.5f / reach, 0.5f + d.y * 0.5f / reach};
}

}  // namespace

Vec2 UiMesh::Frame::at(Vec2 unit) const { return origin + ex * (unit.x * width) + ey * (unit.y * height); }

UiMesh::Frame UiMesh::frameOf(const std::array<Vec2, 4>& c) {
    Frame f;
    f.origin = c[0];
    // Corners 0, 1 and 3 define the frame; corner 2 is taken to complete the parallelogram.
    Vec2 x = c[1] - c[0], y = c[3] - c[0];
    f.width = std::sqrt(x.x * x.x + x.y * x.y);
    f.height = std::sqrt(y.x * y.x + y.y * y.y);
    // A side of no length gets a default axis, which avoids a division by zero.
    f.ex = f.width > 0 ? x * (1.0f / f.width) : Vec2{1, 0};
    f.ey = f.height > 0 ? y * (1.0f / f.height) : Vec2{0, 1};
    return f;
}

void UiMesh::clear() {
    vertices_.clear();
    batches_.clear();
}

void UiMesh::useBatch(const Texture* sprite, bool text) {
    // An element without a sprite fits any shape batch, and a batch without one adopts the first
    // sprite that comes. Plain, A, plain, B makes two batches: the first three elements share A,
    // and B opens the second.
    bool clash = !batches_.empty() && (batches_.back().text != text || (sprite && batches_.back().sprite &&
                                                                        batches_.back().sprite != sprite));
    if (batches_.empty() || clash) {
        Batch& b = batches_.emplace_back();
        b.firstVertex = static_cast<uint32_t>(vertices_.size());
        b.text = text;
    }
    if (sprite) batches_.back().sprite = sprite;
}

// --- images --------------------------------------------------------------------------------

void UiMesh::addImage(const UiDrawList::Item& item, const Texture* sprite) {
    if (!item.image) return;
    Frame frame = frameOf(item.corners);
    if (frame.width <= 0 || frame.height <= 0 || item.color.a <= 0) return;
    float radius = std::max(0.0f, item.image->cornerRadius * item.pixelScale);
    // Corners can't be rounder than half the shorter side: a radius of 30 on a 100 by 20 bar
    // becomes 10.
    radius = std::min(radius, std::min(frame.width, frame.height) * 0.5f);
    useBatch(sprite, false);
    addFilledShape(frame, item, sprite ? Mode::Sprite : Mode::Shape, radius);
    // Recounted from the batch's start, so it holds for a new run and an extended one alike.
    batches_.back().vertexCount = static_cast<uint32_t>(vertices_.size()) - batches_.back().firstVertex;
}

void UiMesh::addFilledShape(const Frame& frame, const UiDrawList::Item& item, Mode mode, float radius) {
    const Image& image = *item.image;
    Vertex style;
    storeColor(style.color, item.color);
    style.halfSize = {frame.width * 0.5f, frame.height * 0.5f};
    style.radius = radius;
    style.mode = static_cast<float>(mode);
    float amount = image.fillMethod == FillMethod::None ? 1.0f : image.fillAmount();
    if (amount <= 0) return;
    switch (image.fillMethod) {
        case FillMethod::None: unitRect(frame, {0, 0}, {1, 1}, style); break;
        case FillMethod::Horizontal:
            if (image.fillFromEnd)
                unitRect(frame, {1 - amount, 0}, {1, 1}, style);
            else
                unitRect(frame, {0, 0}, {amount, 1}, style);
            break;
        case FillMethod::Vertical:
            if (image.fillFromEnd)
                unitRect(frame, {0, 1 - amount}, {1, 1}, style);
            else
                unitRect(frame, {0, 0}, {1, amount}, style);
            break;
        case FillMethod::Radial360: {
            std::array<Vec2, 7> fan;
            int n = radialFan(amount, image.fillFromEnd, image.fillClockwise, fan);
            for (int i = 1; i + 1 < n; ++i) unitTriangle(frame, fan[0], fan[i], fan[i + 1], style);
            break;
        }
    }
}

// Texture coordinate and local position both come from the point's place in the whole rectangle,
// so a partial fill crops the sprite instead of squeezing it. v is flipped because unit y runs up.
void UiMesh::unitTriangle(const Frame& frame, Vec2 a, Vec2 b, Vec2 c, const Vertex& style) {
    for (Vec2 p : {a, b, c}) {
        Vertex& v = vertices_.emplace_back(style);
        v.position = frame.at(p);
        v.uv = {p.x, 1 - p.y};
        v.local = {(p.x - 0.5f) * frame.width, (p.y - 0.5f) * frame.height};
    }
}

void UiMesh::unitRect(const Frame& frame, Vec2 lo, Vec2 hi, const Vertex& style) {
    unitTriangle(frame, lo, {hi.x, lo.y}, hi, style);
    unitTriangle(frame, lo, hi, {lo.x, hi.y}, style);
}

// An amount of 0.5 sweeps 180 degrees and gives the centre, 0, 45, 135 and 180: five points, three
// triangles. A full turn gives seven points, exactly the size of `out`.
int UiMesh::radialFan(float amount, bool fromBottom, bool clockwise, std::array<Vec2, 7>& out) {
    float sweep = 360.0f * clamp01(amount);
    if (sweep <= 0) return 0;
    int n = 0;
    out[static_cast<size_t>(n++)] = {0.5f, 0.5f};
    out[static_cast<size_t>(n++)] = edgePoint(0, fromBottom, clockwise);
    // The square's corners lie every quarter turn from 45 degrees past the start.
    for (float corner = 45; corner < sweep; corner += 90)
        out[static_cast<size_t>(n++)] = edgePoint(corner, fromBottom, clockwise);
    // The loop stops short of the sweep's end, so a sweep of exactly 45 degrees gets that corner
    // once, from here.
    out[static_cast<size_t>(n++)] = edgePoint(sweep, fromBottom, clockwise);
    return n;
}

// --- labels --------------------------------------------------------------------------------

float UiMesh::outlineThreshold(const FontAtlas& font) {
    // The field drops by distanceScale() for each pixel outwards from the edge value, so the
    // threshold is the value found widthPx outside the glyph. An edge of 128, a scale of 16 and a
    // width of 4 give 64 / 255, about 0.25.
    float widthPx = std::min(static_cast<float>(font.padding()) - 1.0f, font.pixelHeight() * kOutlineShare);
    return std::max(0.0f, (static_cast<float>(font.onEdge()) - widthPx * font.distanceScale()) / 255.0f);
}

void UiMesh::addLabel(const UiDrawList::Item& item, const FontAtlas& font) {
    if (!item.label || item.label->text.empty() || item.color.a <= 0) return;
    const Label& label = *item.label;
    Frame frame = frameOf(item.corners);
    // layout() appends, so the previous label's quads have to go first.
    glyphs_.clear();
    TextLayout::layout(font, label.text, label.fontSize * item.pixelScale, label.align,
                       {frame.width, frame.height}, glyphs_);
    if (glyphs_.empty()) return;
    useBatch(nullptr, true);
    // Every outline first, so that no glyph's rim covers its neighbour's face.
    if (label.outline) {
        Color rim = label.outlineColor;
        // The rim fades along with the label.
        rim.a *= item.color.a;
        addGlyphs(frame, rim, Mode::Glyph, outlineThreshold(font));
    }
    addGlyphs(frame, item.color, Mode::Glyph, static_cast<float>(font.onEdge()) / 255.0f);
    batches_.back().vertexCount = static_cast<uint32_t>(vertices_.size()) - batches_.back().firstVertex;
}

void UiMesh::addGlyphs(const Frame& frame, const Color& color, Mode mode, float threshold) {
    Vertex style;
    storeColor(style.color, color);
    style.radius = threshold;
    style.mode = static_cast<float>(mode);
    // Glyph quads are already in pixels, so they go along the unit axes without the scaling by
    // width and height that Frame::at() does.
    auto place = [&](Vec2 p) { return frame.origin + frame.ex * p.x + frame.ey * p.y; };
    for (const TextLayout::Quad& q : glyphs_) {
        // The cell's top row sits at the quad's top edge.
        const Vec2 at[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
        const Vec2 uv[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}, q.uvMin};
        for (int i : {0, 1, 2, 0, 2, 3}) {
            Vertex& v = vertices_.emplace_back(style);
            v.position = place(at[i]);
            v.uv = uv[i];
        }
    }
}

}  // namespace weave
