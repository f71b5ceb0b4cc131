#include "game/art/Raster.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Texture.h"

namespace art::raster {

namespace {
float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

namespace {
std::shared_ptr<weave::Texture> blank(const std::string& name, int size, bool mipmaps) {
    auto tex = std::make_shared<weave::Texture>();
    tex->name = name;
    tex->width = size;
    tex->height = size;
    tex->mipmaps = mipmaps;
    tex->rgba.assign(static_cast<size_t>(size * size * 4), 255);
    return tex;
}

/// The centre of pixel (x, y) in the -1..1 square: rows are stored top first, and shapes are
/// drawn with y up.
Vec2 pixelCentre(int x, int y, float pixel) {
    return {-1.0f + pixel * (static_cast<float>(x) + 0.5f), 1.0f - pixel * (static_cast<float>(y) + 0.5f)};
}

void setAlpha(weave::Texture& tex, int x, int y, float a) {
    tex.rgba[static_cast<size_t>((y * tex.width + x) * 4 + 3)] =
        static_cast<uint8_t>(weave::clamp01(a) * 255.0f + 0.5f);
}
}  // namespace

TexturePtr paint(const std::string& name, int size, const Alpha& alpha, bool mipmaps) {
    auto tex = blank(name, size, mipmaps);
    float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) setAlpha(*tex, x, y, alpha(pixelCentre(x, y, pixel), pixel));
    if (mipmaps) tex->makeMipmaps();
    return tex;
}

float coverage(float distance, float pixel) { return weave::clamp01(0.5f - distance / pixel); }

TexturePtr paintShape(const std::string& name, int size, const Shape& shape) {
    auto tex = blank(name, size, true);
    const float pixel = 2.0f / static_cast<float>(size);
    // A pixel is wholly in or out once its centre is half a pixel from the edge. Within a tile,
    // no centre is further from the tile's centre than half the tile's diagonal (and a little,
    // for rounding), so a tile whose centre is that much further still is one colour.
    constexpr int kTile = 8;
    const float reach = (static_cast<float>(kTile) * 0.7072f + 0.5f) * pixel * 1.001f;
    for (int ty = 0; ty < size; ty += kTile) {
        for (int tx = 0; tx < size; tx += kTile) {
            const int w = std::min(kTile, size - tx), h = std::min(kTile, size - ty);
            const Vec2 centre{-1.0f + pixel * (static_cast<float>(tx) + 0.5f * static_cast<float>(w)),
                              1.0f - pixel * (static_cast<float>(ty) + 0.5f * static_cast<float>(h))};
            const float d = shape(centre);
            if (std::fabs(d) > reach) {
                const float a = d > 0 ? 0.0f : 1.0f;
                for (int y = ty; y < ty + h; ++y)
                    for (int x = tx; x < tx + w; ++x) setAlpha(*tex, x, y, a);
                continue;
            }
            for (int y = ty; y < ty + h; ++y)
                for (int x = tx; x < tx + w; ++x)
                    setAlpha(*tex, x, y, coverage(shape(pixelCentre(x, y, pixel)), pixel));
        }
    }
    tex->makeMipmaps();
    return tex;
}

// --- distances --------------------------------------------------------------------------------

float circle(Vec2 p, Vec2 c, float r) { return length(p - c) - r; }

float box(Vec2 p, Vec2 c, Vec2 h) {
    Vec2 d{std::fabs(p.x - c.x) - h.x, std::fabs(p.y - c.y) - h.y};
    Vec2 out{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return length(out) + std::min(std::max(d.x, d.y), 0.0f);
}

float roundBox(Vec2 p, Vec2 c, Vec2 h, float r) { return box(p, c, {h.x - r, h.y - r}) - r; }

float segment(Vec2 p, Vec2 a, Vec2 b, float halfThickness) {
    Vec2 pa = p - a, ba = b - a;
    float t = weave::clamp01(dot2(pa, ba) / dot2(ba, ba));
    return length(pa - ba * t) - halfThickness;
}

float polygon(Vec2 p, std::span<const Vec2> v) {
    // Distance to the nearest edge, signed by the crossing count.
    float d = dot2(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 q = w - e * weave::clamp01(dot2(w, e) / dot2(e, e));
        d = std::min(d, dot2(q, q));
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

Vec2 rotate(Vec2 p, Vec2 c, float degrees) {
    float a = degrees * weave::kDeg2Rad, s = std::sin(a), k = std::cos(a);
    Vec2 d = p - c;
    return {c.x + d.x * k - d.y * s, c.y + d.x * s + d.y * k};
}

float arc(Vec2 p, Vec2 c, float radius, float halfThickness, float centreDegrees, float halfAperture) {
    // Turn the arc's middle onto +y, where it is symmetric in x.
    Vec2 q = rotate(p, c, 90.0f - centreDegrees) - c;
    q.x = std::fabs(q.x);
    float a = halfAperture * weave::kDeg2Rad;
    Vec2 sc{std::sin(a), std::cos(a)};
    float d = (sc.y * q.x > sc.x * q.y) ? length(q - sc * radius) : std::fabs(length(q) - radius);
    return d - halfThickness;
}

float ellipse(Vec2 p, Vec2 c, Vec2 r, float degrees) {
    Vec2 q = rotate(p, c, -degrees) - c;
    float k = length({q.x / r.x, q.y / r.y});
    return (k - 1.0f) * std::min(r.x, r.y);
}

}  // namespace art::raster
