#pragma once
// The sky and the scene's meshes: the sky gradient first, then every visible renderer as
// one instance of a batch (see RenderBatcher), opaque batches before transparent ones.

#include <string>
#include <vector>

#include "engine/render/RenderBatcher.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStreamBuffer.h"

namespace weave {

class FrameSignature;
class GlMeshCache;
class GlTextureCache;
class MeshRenderer;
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
    void drawSky(GlFrame& frame);
    void drawOpaque(GlFrame& frame, const GlTextureCache& textures);
    void drawTransparent(GlFrame& frame, const GlTextureCache& textures);
    /// Draws `mesh` once in every state a frame uses (opaque and transparent, lit and unlit,
    /// mirrored or not) into the bound target: the driver makes its variants now, not mid-run.
    void warmUp(const void* mesh, GlFrame& frame, const GlTextureCache& textures);

private:
    void setSceneUniforms(const GlFrame& frame);
    void drawBatches(GlFrame& frame, const GlTextureCache& textures, bool transparent);

    GlProgram mesh_, sky_;
    struct {
        GLint viewProjection, texture, eye, toSun, sunColor, ambientSky, ambientGround, fogColor, fog, unlit;
    } meshUniforms_{};
    struct {
        GLint forward, right, up, tanHalfFov, top, horizon, span;
    } skyUniforms_{};
    GLuint skyVao_ = 0;
    RenderBatcher batcher_;
    GlStreamBuffer instances_;
};

}  // namespace weave
