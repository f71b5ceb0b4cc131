#pragma once
// Camera-dependent geometry rebuilt every frame: particle quads, trail ribbons and the
// texts placed in the 3D scene. Everything is appended to caller-owned vectors, so once
// they have grown a frame allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace weave {

class FontAtlas;
class Label3D;
class ParticleSystem;

class EffectMesh {
public:
    struct Vertex {
        Vec3 position;
        /// 0..1 across the quad or ribbon; atlas coordinates for text.
        Vec2 uv;
        uint8_t color[4] = {255, 255, 255, 255};
        /// Distance threshold of a text glyph (0..1); negative for everything else.
        float edge = -1;
    };

    struct RibbonPoint {
        Vec3 position;
        /// World units across.
        float width = 0;
        Color color;
    };

    /// Six vertices a live particle: quads facing the camera (given by its right and up
    /// axes) or lying flat, as the system's render mode says, coloured by `tint` times the
    /// particle's colour.
    static void particles(const ParticleSystem& system, Vec3 cameraRight, Vec3 cameraUp, Color tint,
                          std::vector<Vertex>& out);
    /// A ribbon through the points, oldest first, turned about its own line to face `eye`.
    static void ribbon(std::span<const RibbonPoint> points, Vec3 eye, std::vector<Vertex>& out);
    /// The label's text at its object, facing the camera or along the object's forward axis,
    /// outline first. `scratch` holds the layout between calls.
    static void label(const Label3D& label, const FontAtlas& font, Vec3 cameraRight, Vec3 cameraUp,
                      std::vector<TextLayout::Quad>& scratch, std::vector<Vertex>& out);
};

}  // namespace weave
