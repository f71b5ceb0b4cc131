#include "engine/render/gl/GlMeshPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlFrame.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlMeshLayout.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlTextureCache.h"

namespace weave {

namespace {

void uniformColor(GLint at, const Color& c) { glUniform3f(at, c.r, c.g, c.b); }

/// Distances from `eye` to the box's nearest and farthest points.
float nearest(const Bounds& box, Vec3 eye) {
    auto gap = [](float centre, float extent, float at) {
        return std::max(0.0f, std::fabs(centre - at) - extent);
    };
    return Vec3{gap(box.center.x, box.extents.x, eye.x), gap(box.center.y, box.extents.y, eye.y),
                gap(box.center.z, box.extents.z, eye.z)}
        .length();
}

float farthest(const Bounds& box, Vec3 eye) {
    auto reach = [](float centre, float extent, float at) { return std::fabs(centre - at) + extent; };
    return Vec3{reach(box.center.x, box.extents.x, eye.x), reach(box.center.y, box.extents.y, eye.y),
                reach(box.center.z, box.extents.z, eye.z)}
        .length();
}

/// Light of its own (emission, unlit) shows through the fog.
bool givesLight(const Material& material) {
    const Color& e = material.emission;
    return material.unlit || e.r > 0 || e.g > 0 || e.b > 0;
}

/// Wholly past the fog's end and below the eye, an opaque lit surface is the horizon's
/// colour all over, as the sky behind it is there: drawing it would change no pixel, unless
/// it hides something that gives light (a lamp's head glows through the fog).
bool lostInFog(const Bounds& box, const Material& material, const GlFrame& frame) {
    if (material.transparent || givesLight(material)) return false;
    return box.max().y < frame.eye.y && nearest(box, frame.eye) > frame.lighting.fogEnd;
}

/// The box's corners on the screen, in clip space; all of it when a corner is behind the eye.
GlMeshPass::ScreenRect screenRect(const Bounds& box, const Mat4& viewProjection) {
    GlMeshPass::ScreenRect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 e{corner & 1 ? box.extents.x : -box.extents.x, corner & 2 ? box.extents.y : -box.extents.y,
                     corner & 4 ? box.extents.z : -box.extents.z};
        float w = 0;
        const Vec3 p = viewProjection.project(box.center + e, w);
        if (!(w > 0)) return {{-1e30f, -1e30f}, {1e30f, 1e30f}};
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}

}  // namespace

GlMeshPass::~GlMeshPass() {
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

bool GlMeshPass::init(std::string& error) {
    const std::string swatchVertex = glsl::flatShaded(glsl::kMeshVertex);
    const std::string swatchFragment = glsl::flatShaded(glsl::kMeshFragment);
    if (!mesh_[0].build("mesh", glsl::kMeshVertex, glsl::kMeshFragment, error)) return false;
    if (!mesh_[1].build("flat mesh", swatchVertex.c_str(), swatchFragment.c_str(), error)) return false;
    if (!sky_.build("sky", glsl::kSkyVertex, glsl::kSkyFragment, error)) return false;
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
    glGenVertexArrays(1, &skyVao_);
    return true;
}

void GlMeshPass::prepare(const std::vector<MeshRenderer*>& renderers, const GlFrame& frame,
                         GlMeshCache& meshes, GlTextureCache& textures) {
    Frustum frustum = Frustum::fromViewProjection(frame.viewProjection);
    batcher_.clear();
    seen_.clear();
    lights_.clear();
    // 1. What the camera can see, uploaded when new or changed; where light of its own is.
    for (MeshRenderer* r : renderers) {
        const Material* material = r->drawnMaterial();
        const GlMeshCache::Entry* mesh = meshes.get(r->mesh);
        if (!mesh || !material) continue;
        Mat4 model = r->transform().localToWorld();
        Bounds box = transformBounds(model, mesh->bounds);
        if (!frustum.intersects(box)) continue;
        seen_.push_back({mesh, material, model, box});
        if (givesLight(*material)) {
            ScreenRect& light = lights_.emplace_back(screenRect(box, frame.viewProjection));
            light.reach = farthest(box, frame.eye);
        }
    }
    // 2. One instance of its batch each, but for what the fog hides and nothing shows through.
    for (const Seen& seen : seen_) {
        if (lostInFog(seen.box, *seen.material, frame) && !coversLight(seen.box, frame)) continue;
        const Material& material = *seen.material;
        textures.get(material.mainTexture);
        RenderBatcher::Item item;
        item.mesh = seen.mesh;
        item.texture = material.mainTexture.get();
        item.flags = static_cast<uint8_t>((material.transparent ? RenderBatcher::Transparent : 0) |
                                          (material.unlit ? RenderBatcher::Unlit : 0));
        item.model = seen.model;
        item.color = material.color;
        item.emission = material.emission;
        item.depth = dot(seen.box.center - frame.eye, frame.forward);
        batcher_.add(item);
    }
    batcher_.build();
}

bool GlMeshPass::coversLight(const Bounds& box, const GlFrame& frame) const {
    if (lights_.empty()) return false;
    const ScreenRect r = screenRect(box, frame.viewProjection);
    const float near = nearest(box, frame.eye);
    for (const ScreenRect& light : lights_)
        if (light.reach > near && r.min.x <= light.max.x && light.min.x <= r.max.x &&
            r.min.y <= light.max.y && light.min.y <= r.max.y)
            return true;
    return false;
}

void GlMeshPass::sign(FrameSignature& signature) const {
    const auto& instances = batcher_.instances();
    signature.add(instances.data(), instances.size() * sizeof(RenderBatcher::Instance));
    for (const RenderBatcher::Batch& b : batcher_.batches()) {
        signature.addValue(b.mesh);
        signature.addValue(b.texture);
        signature.addValue(static_cast<uint32_t>(b.flags));
        signature.addValue(b.instanceCount);
    }
}

void GlMeshPass::upload() {
    const auto& instances = batcher_.instances();
    instances_.upload(instances.data(), instances.size() * sizeof(RenderBatcher::Instance));
}

void GlMeshPass::warmUp(const void* mesh, GlFrame& frame, const GlTextureCache& textures) {
    batcher_.clear();
    using B = RenderBatcher;
    for (int flags :
         {0, static_cast<int>(B::Transparent), static_cast<int>(B::Unlit), B::Transparent | B::Unlit})
        for (float side : {1.0f, -1.0f}) {
            RenderBatcher::Item item;
            item.mesh = mesh;
            item.flags = static_cast<uint8_t>(flags);
            item.model = Mat4::trs({}, Quat::identity(), {side, 1, 1});
            item.color = Color::white();
            batcher_.add(item);
        }
    batcher_.build();
    upload();
    drawOpaque(frame, textures);
    drawTransparent(frame, textures);
    batcher_.clear();
}

void GlMeshPass::drawSky(GlFrame& frame, bool behindOpaque) {
    const SceneLighting& l = frame.lighting;
    // On the far plane, so that the depth test leaves it only the pixels nothing covers.
    if (behindOpaque) {
        glEnable(GL_DEPTH_TEST);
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
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++frame.drawCalls;
}

void GlMeshPass::setSceneUniforms(const GlFrame& frame) {
    const SceneLighting& l = frame.lighting;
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
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawBatches(frame, textures, true);
    glDepthMask(GL_TRUE);
}

void GlMeshPass::drawBatches(GlFrame& frame, const GlTextureCache& textures, bool transparent) {
    setSceneUniforms(frame);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    int program = 1;  // in use after setSceneUniforms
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
        GlMeshLayout::pointInstances(instances_.id(), b.firstInstance);
        auto count = static_cast<GLsizei>(b.instanceCount);
        if (mesh->indexed)
            glDrawElementsInstanced(GL_TRIANGLES, mesh->count, GL_UNSIGNED_INT, nullptr, count);
        else
            glDrawArraysInstanced(GL_TRIANGLES, 0, mesh->count, count);
        ++frame.drawCalls;
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace weave
