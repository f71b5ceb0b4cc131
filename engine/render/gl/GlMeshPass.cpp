/*
 * Turns the frame's renderers into instanced batches and draws them in two halves, with the sky
 * before or between them. The order is prepare(), then upload(), then the draws: both halves walk
 * the same batch list and read the same instance buffer, each skipping the other's batches.
 * Batches hold plain pointers to mesh cache entries and textures, so neither may be freed between
 * prepare() and the last draw. The draw methods set the depth and blend state they need, while
 * face culling is on only inside drawBatches().
 */
#include "engine/render/gl/GlMeshPass.h"

#include "engine/core/SceneObject.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyRegion.h"
#include "engine/render/gl/GlFrame.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlMeshLayout.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlTextureCache.h"

namespace weave {

namespace {

void uniformColor(GLint at, const Color& c) { glUniform3f(at, c.r, c.g, c.b); }

}  // namespace

GlMeshPass::~GlMeshPass() {
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

bool GlMeshPass::init(std::string& error) {
    // Index 0 is the general program and 1 the flat one, the same numbers drawBatches() derives
    // from a mesh's `flat`. The first failed build ends init() with its message in `error`.
    if (!mesh_[0].build("mesh", glsl::kMeshVertex, glsl::kMeshFragment, error)) return false;
    if (!mesh_[1].build("flat mesh", glsl::kFlatMeshVertex, glsl::kFlatMeshFragment, error)) return false;
    if (!sky_.build("sky", glsl::kSkyVertex, glsl::kSkyFragment, error)) return false;
    // Locations belong to one linked program, so each of the two gets its own set even though the
    // names are the same.
    for (int k = 0; k < 2; ++k) {
        const GlProgram& p = mesh_[k];
        auto& m = meshUniforms_[k];
        m.viewProjection = p.uniform("uViewProjection");
        m.texture = p.uniform("uTexture");
        m.eye = p.uniform("uEye");
        m.toSun = p.uniform("uToSun");
        m.sunColor = p.uniform("uSunColor");
        m.ambientSky = p.uniform("uAmbientSky");
        m.ambientGround = p.uniform("uAmbientGround");
        m.fogColor = p.uniform("uFogColor");
        m.fog = p.uniform("uFog");
        m.unlit = p.uniform("uUnlit");
    }
    auto& s = skyUniforms_;
    s.forward = sky_.uniform("uForward");
    s.right = sky_.uniform("uRight");
    s.up = sky_.uniform("uUp");
    s.tanHalfFov = sky_.uniform("uTanHalfFov");
    s.top = sky_.uniform("uTop");
    s.horizon = sky_.uniform("uHorizon");
    s.span = sky_.uniform("uSpan");
    s.corners = sky_.uniform("uCorners");
    // Holds no attributes: the sky's corners reach the shader as a uniform.
    glGenVertexArrays(1, &skyVao_);
    return true;
}

void GlMeshPass::prepare(const std::vector<MeshRenderer*>& renderers, const GlFrame& frame,
                         GlMeshCache& meshes, GlTextureCache& textures) {
    Frustum frustum = Frustum::fromViewProjection(frame.viewProjection);
    batcher_.clear();
    // 1. Where light of its own is: the fog never hides what may stand in front of it.
    fog_.begin(frame.eye, frame.viewProjection, frame.lighting.fogEnd);
    // A separate loop, because whether the fog may hide a surface depends on every light in view,
    // including those of renderers later in the list.
    for (MeshRenderer* r : renderers) {
        const Material* material = r->drawnMaterial();
        if (!material || !FogCulling::givesLight(*material)) continue;
        if (const GlMeshCache::Entry* mesh = meshes.get(r->mesh)) {
            Bounds box = transformBounds(r->transform().localToWorld(), mesh->bounds);
            if (frustum.intersects(box)) fog_.addLight(box);
        }
    }
    for (MeshRenderer* r : renderers) {
        // 2. What to draw, uploaded when new or changed.
        const Material* material = r->drawnMaterial();
        // Asked for before culling, since the bounds live in the entry; a mesh is therefore
        // uploaded even while it is off screen.
        const GlMeshCache::Entry* mesh = meshes.get(r->mesh);
        if (!mesh || !material) continue;
        // 3. Where, and whether the camera can see it through the fog.
        Mat4 model = r->transform().localToWorld();
        Bounds box = transformBounds(model, mesh->bounds);
        if (!frustum.intersects(box) || fog_.hides(box, *material)) continue;
        // The result is not needed here. The call readies the texture now, as drawBatches() gets
        // the cache as const and only looks it up.
        textures.get(material->mainTexture);
        // 4. One instance of its batch.
        RenderBatcher::Item item;
        item.mesh = mesh;
        item.texture = material->mainTexture.get();
        item.flags = static_cast<uint8_t>((material->transparent ? RenderBatcher::Transparent : 0) |
                                          (material->unlit ? RenderBatcher::Unlit : 0));
        item.model = model;
        item.color = material->color;
        item.emission = material->emission;
        // Distance along the view direction, not from the eye: with the eye at (0,0,2) looking
        // along +z, a box centred at (5,0,10) has depth 8.
        item.depth = dot(box.center - frame.eye, frame.forward);
        batcher_.add(item);
    }
    batcher_.build();
}

void GlMeshPass::sign(FrameSignature& signature) const {
    const auto& instances = batcher_.instances();
    signature.add(instances.data(), instances.size() * sizeof(RenderBatcher::Instance));
    // Meshes and textures enter by address, so new data in the same cache entry does not show
    // here; for meshes, GlMeshCache::uploads() tells of it.
    for (const RenderBatcher::Batch& b : batcher_.batches()) {
        signature.addValue(b.mesh);
        signature.addValue(b.texture);
        signature.addValue(static_cast<uint32_t>(b.flags));
        signature.addValue(b.instanceCount);
    }
}

// One upload serves both the opaque and the transparent draws, which start at different instances
// of the same buffer.
void GlMeshPass::upload() {
    const auto& instances = batcher_.instances();
    instances_.upload(instances.data(), instances.size() * sizeof(RenderBatcher::Instance));
}

// `mesh` must be a GlMeshCache::Entry, which drawBatches() casts it back to. It picks just one of
// the two programs by its `flat`, so warming both takes a call with a mesh of each sort. Whatever
// prepare() had batched is lost.
void GlMeshPass::warmUp(const void* mesh, GlFrame& frame, const GlTextureCache& textures) {
    batcher_.clear();
    using B = RenderBatcher;
    for (int flags :
         {0, static_cast<int>(B::Transparent), static_cast<int>(B::Unlit), B::Transparent | B::Unlit})
        for (float side : {1.0f, -1.0f}) {
            RenderBatcher::Item item;
            item.mesh = mesh;
            item.flags = static_cast<uint8_t>(flags);
            // A scale of -1 on x mirrors the model, which calls for the opposite front face; four
            // flag sets times two sides make 8 instances.
            item.model = Mat4::trs({}, Quat::identity(), {side, 1, 1});
            item.color = Color::white();
            batcher_.add(item);
        }
    batcher_.build();
    upload();
    drawOpaque(frame, textures);
    drawTransparent(frame, textures);
    // Emptied so that these instances do not turn up in a later sign() or draw.
    batcher_.clear();
}

void GlMeshPass::drawSky(GlFrame& frame, bool behindOpaque) {
    const SkyRegion region = SkyRegion::of(frame.forward, frame.right, frame.up, frame.tanHalfFov);
    // No part of the sky is in view. Any other count must be 3 to 5, as it picks a row of kStrip
    // by count - 3.
    if (region.count == 0) return;
    const SceneLighting& l = frame.lighting;
    // On the far plane, so that the depth test leaves it only the pixels nothing covers.
    if (behindOpaque) {
        glEnable(GL_DEPTH_TEST);
        // The sky's depth equals that of a buffer cleared to the default 1, so GL_LESS would
        // reject it everywhere.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    sky_.use();
    glUniform3f(skyUniforms_.forward, frame.forward.x, frame.forward.y, frame.forward.z);
    glUniform3f(skyUniforms_.right, frame.right.x, frame.right.y, frame.right.z);
    glUniform3f(skyUniforms_.up, frame.up.x, frame.up.y, frame.up.z);
    glUniform2f(skyUniforms_.tanHalfFov, frame.tanHalfFov.x, frame.tanHalfFov.y);
    uniformColor(skyUniforms_.top, l.skyTop);
    uniformColor(skyUniforms_.horizon, l.skyHorizon);
    glUniform1f(skyUniforms_.span, l.skySpan);
    // As a strip, which every backend draws natively (a fan is rebuilt as triangles by some):
    // around a convex polygon, alternately from the first corner's two sides.
    constexpr int kStrip[3][5] = {{0, 1, 2}, {0, 1, 3, 2}, {0, 1, 4, 2, 3}};
    // Five corners go out as 0 1 4 2 3, which makes the triangles 0 1 4, 1 4 2 and 4 2 3 and fills
    // the polygon without overlap.
    Vec2 strip[5];
    for (int i = 0; i < region.count; ++i)
        strip[i] = region.corners[static_cast<size_t>(kStrip[region.count - 3][i])];
    // Passes the corners as one float array, which relies on Vec2 being two floats with no
    // padding.
    glUniform2fv(skyUniforms_.corners, region.count, &strip[0].x);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, region.count);
    ++frame.drawCalls;
}

void GlMeshPass::setSceneUniforms(const GlFrame& frame) {
    const SceneLighting& l = frame.lighting;
    // Uniform values are kept per program, so both are filled whichever of them the batches will
    // use. The loop ends with program 1 in use and both `uUnlit` at 0, the state drawBatches()
    // starts counting from.
    for (int k = 0; k < 2; ++k) {
        const auto& u = meshUniforms_[k];
        mesh_[k].use();
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, frame.viewProjection.m);
        glUniform1i(u.texture, 0);
        glUniform3f(u.eye, frame.eye.x, frame.eye.y, frame.eye.z);
        glUniform3f(u.toSun, l.toSun.x, l.toSun.y, l.toSun.z);
        uniformColor(u.sunColor, l.sunColor);
        uniformColor(u.ambientSky, l.ambientSky);
        uniformColor(u.ambientGround, l.ambientGround);
        // Fog takes the horizon's colour, so distant surfaces fade into the sky behind them.
        uniformColor(u.fogColor, l.skyHorizon);
        glUniform2f(u.fog, l.fogStart, l.fogEnd);
        glUniform1i(u.unlit, 0);
    }
}

void GlMeshPass::drawOpaque(GlFrame& frame, const GlTextureCache& textures) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    drawBatches(frame, textures, false);
}

void GlMeshPass::drawTransparent(GlFrame& frame, const GlTextureCache& textures) {
    glEnable(GL_DEPTH_TEST);
    // Transparent surfaces are tested against the opaque ones but leave no depth, or a near one
    // would cut out those drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that a solid target stays solid: 0.5 over 1 gives 0.5 + 0.5 =
    // 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawBatches(frame, textures, true);
    // Depth clears obey this mask too, so leaving it off would make a following glClear keep the
    // old depth.
    glDepthMask(GL_TRUE);
}

void GlMeshPass::drawBatches(GlFrame& frame, const GlTextureCache& textures, bool transparent) {
    setSceneUniforms(frame);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    int program = 1;  // in use after setSceneUniforms
    // Mirrors each program's `uUnlit`, so the uniform is sent only when it changes; a switch of
    // program does not reset it.
    int unlit[2] = {0, 0};
    for (const RenderBatcher::Batch& b : batcher_.batches()) {
        if (static_cast<bool>(b.flags & RenderBatcher::Transparent) != transparent) continue;
        const auto* mesh = static_cast<const GlMeshCache::Entry*>(b.mesh);
        if (const int want = mesh->flat ? 1 : 0; want != program) mesh_[program = want].use();
        const int wantUnlit = (b.flags & RenderBatcher::Unlit) ? 1 : 0;
        if (wantUnlit != unlit[program])
            glUniform1i(meshUniforms_[program].unlit, unlit[program] = wantUnlit);
        // Our world is left-handed: outward faces wind clockwise on screen, unless mirrored.
        glFrontFace((b.flags & RenderBatcher::Mirrored) ? GL_CCW : GL_CW);
        glBindTexture(GL_TEXTURE_2D, textures.find(static_cast<const Texture*>(b.texture)));
        glBindVertexArray(mesh->vao);
        // Instance pointers are stored in the mesh's vertex array, which may still point at
        // another batch or an earlier frame, so they are set before each draw. The offset stands
        // in for a base instance, which GLES 3.0 draws do not take.
        GlMeshLayout::pointInstances(instances_.id(), b.firstInstance);
        auto count = static_cast<GLsizei>(b.instanceCount);
        if (mesh->indexed)
            glDrawElementsInstanced(GL_TRIANGLES, mesh->count, GL_UNSIGNED_INT, nullptr, count);
        else
            glDrawArraysInstanced(GL_TRIANGLES, 0, mesh->count, count);
        ++frame.drawCalls;
    }
    // drawSky() does not set culling itself and counts on finding it off.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace weave
