#pragma once
// The sky and the scene's meshes: every visible renderer as one instance of a batch (see
// RenderBatcher), the opaque batches, then the sky gradient where they left the far plane
// above the horizon (each pixel shaded once; SkyRegion), then the transparent batches.
// Surfaces the fog hides wholly are not sent.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FogCulling.h"
#include "engine/render/RenderBatcher.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStreamBuffer.h"

namespace weave {

class FrameSignature;
class GlTextureCache;
class MeshRenderer;
struct Material;
struct GlFrame;

class GlMeshPass {
public:
    GlMeshPass() = default;
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    bool init(std::string& error);
    /// Uploads the meshes and textures that changed, culls and batches the frame's instances.
    void prepare(const std::vector<MeshRenderer*>& renderers, const GlFrame& frame, GlMeshCache& meshes,
                 GlTextureCache& textures);
    /// Adds the prepared instances and batches: what drawOpaque and drawTransparent would send.
    void sign(FrameSignature& signature) const;
    /// Uploads the prepared instances; before drawing them.
    void upload();
    /// `behindOpaque`: after the opaque batches, under the depth test (the target has depth);
    /// else before everything, over the whole target.
    void drawSky(GlFrame& frame, bool behindOpaque);
    void drawOpaque(GlFrame& frame, const GlTextureCache& textures);
    void drawTransparent(GlFrame& frame, const GlTextureCache& textures);
    /// Draws `mesh` once in every state a frame uses (opaque and transparent, lit and unlit,
    /// mirrored or not) into the bound target: the driver makes its variants now, not mid-run.
    void warmUp(const void* mesh, GlFrame& frame, const GlTextureCache& textures);

private:
    void setSceneUniforms(const GlFrame& frame);
    void drawBatches(GlFrame& frame, const GlTextureCache& textures, bool transparent);

    /// [1] draws flat meshes (GlMeshCache::Entry::flat), [0] any other.
    GlProgram mesh_[2], sky_;
    struct {
        GLint viewProjection, texture, eye, toSun, sunColor, ambientSky, ambientGround, fogColor, fog, unlit;
    } meshUniforms_[2]{};
    struct {
        GLint forward, right, up, tanHalfFov, top, horizon, span, corners;
    } skyUniforms_{};
    GLuint skyVao_ = 0;
    RenderBatcher batcher_;
    GlStreamBuffer instances_;
    FogCulling fog_;
};

}  // namespace weave
