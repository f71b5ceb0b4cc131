#pragma once
// Particles, trails and 3D texts, drawn after the transparent meshes with depth testing but
// no depth writes. All their vertices go up in one stream; each effect system becomes one
// draw call, and neighbours that need the same state share one.

#include <string>
#include <vector>

#include "engine/render/EffectMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStreamBuffer.h"

namespace weave {

class FontAtlas;
class FrameSignature;
class GlTextureCache;
class Label3D;
class ParticleSystem;
class TrailRenderer;
struct GlFrame;

class GlEffectPass {
public:
    GlEffectPass() = default;
    ~GlEffectPass();
    GlEffectPass(const GlEffectPass&) = delete;
    GlEffectPass& operator=(const GlEffectPass&) = delete;

    bool init(std::string& error);
    /// Builds every vertex of the frame's effects.
    void build(const GlFrame& frame, const std::vector<ParticleSystem*>& particles,
               const std::vector<TrailRenderer*>& trails, const std::vector<const Label3D*>& labels,
               const FontAtlas& font, GlTextureCache& textures);
    /// Adds what draw() would send.
    void sign(FrameSignature& signature) const;
    /// Uploads and draws what build() made.
    void draw(GlFrame& frame, GLuint fontTexture, GlTextureCache& textures);
    /// Draws one triangle of every kind and blend once into the bound target, with `texture`
    /// (0: none): the driver makes its variants now, not mid-run.
    void warmUp(GlFrame& frame, GLuint fontTexture, GlTextureCache& textures, GLuint texture = 0);

private:
    enum Kind : int { Textured = 0, Fleck = 1, Ribbon = 2, Text = 3 };
    struct Draw {
        uint32_t first = 0, count = 0;
        int kind = Textured;
        GLuint texture = 0;
        Color emission = Color::black();
        bool fog = true;
        /// Adds its light to what lies behind (light trails) instead of covering it.
        bool additive = false;
    };
    /// Closes the vertices added since the last draw into one, merged with the previous
    /// draw when the state is the same.
    void closeDraw(int kind, GLuint texture, Color emission, bool fog, bool additive = false);
    void addTrail(const TrailRenderer& trail, const GlFrame& frame);

    GlProgram program_;
    struct {
        GLint viewProjection, texture, font, kind, emission, eye, fogColor, fog, fogOn;
    } uniforms_{};
    GLuint vao_ = 0;
    GlStreamBuffer buffer_;
    std::vector<EffectMesh::Vertex> vertices_;
    std::vector<Draw> draws_;
    std::vector<EffectMesh::RibbonPoint> ribbon_;
    std::vector<TextLayout::Quad> glyphs_;
};

}  // namespace weave
