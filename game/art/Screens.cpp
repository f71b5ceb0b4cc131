// Screen images other than icons: the sunburst, rounded rectangles and the sky colours.

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Texture.h"
#include "game/art/Art.h"
#include "game/art/Cache.h"
#include "game/art/Raster.h"

namespace art {

using raster::Vec2;

namespace {

constexpr int kSunburstPixels = 256;
constexpr int kSunburstRays = 16;
/// Half a ray's width as a fraction of the angle between rays.
constexpr float kRayHalfWidth = 0.25f;
constexpr int kMaxCornerRadius = 256;

float sunburstAlpha(Vec2 p, float pixel) {
    float r = std::sqrt(p.x * p.x + p.y * p.y);
    float step = 2.0f * weave::kPi / kSunburstRays;
    float a = std::atan2(p.y, p.x);
    // Distance to the nearest ray's edge, measured across the ray in the image plane.
    float offset = std::fabs(a - std::round(a / step) * step);
    float across = (offset - step * kRayHalfWidth) * r;
    float ray = raster::coverage(across, pixel);
    float fade = weave::clamp01((1.0f - r) / 0.6f);
    float glow = weave::clamp01((0.4f - r) / 0.25f);
    return std::max(ray * fade * fade, glow * glow) * weave::clamp01((1.0f - r) / pixel);
}

}  // namespace

TexturePtr sunburst(Cache& cache) {
    return once(cache.sunburst, [] { return raster::paint("sunburst", kSunburstPixels, sunburstAlpha); });
}

TexturePtr edgeGlow(Cache& cache) {
    return once(cache.edgeGlow, [] {
        return raster::paint("edgeGlow", 128, [](raster::Vec2 p, float) {
            // Clear in the middle, rising to full at the screen's edges and most in the corners.
            float edge = std::max(std::fabs(p.x), std::fabs(p.y));
            float k = std::clamp((edge - 0.62f) / 0.38f, 0.0f, 1.0f);
            return k * k;
        });
    });
}

TexturePtr roundedRect(Cache& cache, int cornerRadiusPixels) {
    int r = std::clamp(cornerRadiusPixels, 1, kMaxCornerRadius);
    return cached(cache.roundedRects, r, [r] {
        // 2r + 4 pixels a side: the corners fill r pixels and the middle stays flat, so the
        // image nine-slices with r-pixel borders into a button of any size.
        int size = 2 * r + 4;
        float half = 1.0f, radius = 2.0f * static_cast<float>(r) / static_cast<float>(size);
        return raster::paintShape("roundedRect", size, [=](Vec2 p) {
            return raster::roundBox(p, {0, 0}, {half, half}, radius);
        });
    });
}

weave::Color skyTopColor() { return {0.36f, 0.62f, 0.96f}; }
weave::Color skyHorizonColor() { return {0.86f, 0.93f, 1.0f}; }

}  // namespace art
