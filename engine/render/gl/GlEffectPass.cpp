/*
 * Gathers particles, trails and world labels into one vertex list and draws it with a single
 * program, switching a few uniforms, the blend mode and the texture between draws. build() appends
 * the vertices of one source at a time and closeDraw() turns whatever was added since the last
 * draw into a new draw or a longer one. sign() and draw() then read that list, so they need a
 * build() first, and init() must have succeeded before anything is drawn. Draws keep the order in
 * which they were built, which matters because they blend over each other.
 */
#include "engine/render/gl/GlEffectPass.h"

#include <cstddef>

#include "engine/core/SceneObject.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GlFrame.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/ui/Label3D.h"

namespace weave {

namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// With a buffer bound, GL reads the attribute pointer argument as a byte offset into that buffer.
const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// Makes a GL call, so the context has to be current still when the pass is destroyed.
GlEffectPass::~GlEffectPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlEffectPass::init(std::string& error) {
    if (!program_.build("effect", glsl::kEffectVertex, glsl::kEffectFragment, error)) return false;
    auto& u = uniforms_;
    u.viewProjection = program_.uniform("uViewProjection");
    u.texture = program_.uniform("uTexture");
    u.font = program_.uniform("uFont");
    u.kind = program_.uniform("uKind");
    u.emission = program_.uniform("uEmission");
    u.eye = program_.uniform("uEye");
    u.fogColor = program_.uniform("uFogColor");
    u.fog = program_.uniform("uFog");
    u.fogOn = program_.uniform("uFogOn");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer stores the buffer bound at that moment in the vertex array. Binding it
    // first is what lets draw() bind the vertex array alone.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    constexpr auto stride = static_cast<GLsizei>(sizeof(EffectMesh::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(EffectMesh::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(EffectMesh::Vertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalized, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          offset(offsetof(EffectMesh::Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, offset(offsetof(EffectMesh::Vertex, edge)));
    glBindVertexArray(0);
    return true;
}

// Draws lie end to end from vertex 0, so a new one starts where the last ended: with 300 vertices
// drawn so far and 420 in the list, it covers 120 from 300. A source that added no vertices leaves
// no draw.
void GlEffectPass::closeDraw(int kind, GLuint texture, Color emission, bool fog, bool additive) {
    uint32_t end = static_cast<uint32_t>(vertices_.size());
    uint32_t start = draws_.empty() ? 0 : draws_.back().first + draws_.back().count;
    if (end == start) return;
    if (!draws_.empty()) {
        Draw& last = draws_.back();
        // Only the last draw is a candidate for merging; joining an earlier one would change the
        // blend order.
        if (last.kind == kind && last.texture == texture && last.emission == emission && last.fog == fog &&
            last.additive == additive) {
            last.count += end - start;
            return;
        }
    }
    draws_.push_back({start, end - start, kind, texture, emission, fog, additive});
}

void GlEffectPass::addTrail(const TrailRenderer& trail, const GlFrame& frame) {
    const Material* m = trail.material.get();
    Color tint = m ? m->color : Color::white();
    // 1. The recorded points, oldest first, then the object itself while it still emits.
    ribbon_.clear();
    for (size_t i = 0; i < trail.pointCount(); ++i) {
        float age = trail.normalizedAge(i);
        ribbon_.push_back({trail.point(i).position, trail.widthAt(age), multiply(tint, trail.colorAt(age))});
    }
    // The joining point has age 0, so the ribbon reaches the object at its full start width and
    // colour. With no recorded point there is nothing to join it to.
    if (trail.emitting && !ribbon_.empty())
        ribbon_.push_back({trail.transform().position(), trail.widthAt(0), multiply(tint, trail.colorAt(0))});
    // 2. One ribbon facing the camera.
    EffectMesh::ribbon(ribbon_, frame.eye, vertices_);
}

void GlEffectPass::build(const GlFrame& frame, const std::vector<ParticleSystem*>& particles,
                         const std::vector<TrailRenderer*>& trails, const std::vector<const Label3D*>& labels,
                         const FontAtlas& font, GlTextureCache& textures) {
    vertices_.clear();
    draws_.clear();
    // Particles come first, then trails, then labels, so later kinds blend over earlier ones.
    // Without a material a system is white, has no emission, takes fog and blends by alpha.
    for (const ParticleSystem* ps : particles) {
        const Material* m = ps->material.get();
        EffectMesh::particles(*ps, frame.right, frame.up, m ? m->color : Color::white(), vertices_);
        bool textured = m && m->mainTexture;
        closeDraw(textured ? Textured : Fleck, textured ? textures.get(m->mainTexture) : 0,
                  m ? m->emission : Color::black(), !(m && m->unlit), m && m->additive);
    }
    for (const TrailRenderer* t : trails) {
        addTrail(*t, frame);
        const Material* m = t->material.get();
        bool textured = m && m->mainTexture;
        // An untextured trail is light itself: it brightens the road it passes over.
        closeDraw(textured ? Textured : Ribbon, textured ? textures.get(m->mainTexture) : 0,
                  m ? m->emission : Color::black(), !(m && m->unlit), !textured);
    }
    for (const Label3D* label : labels)
        EffectMesh::label(*label, font, frame.right, frame.up, glyphs_, vertices_);
    // All labels share the font and the same state, so one call after the loop closes them as a
    // single draw, without fog.
    closeDraw(Text, 0, Color::black(), false);
}

// Sends one triangle through draw() for each of the four kinds with both blend modes, eight draws
// of three vertices, so that each combination has run once before it is needed. It replaces
// whatever build() made, so it must not come between build() and draw().
void GlEffectPass::warmUp(GlFrame& frame, GLuint fontTexture, GlTextureCache& textures, GLuint texture) {
    vertices_.clear();
    draws_.clear();
    for (int kind : {Textured, Fleck, Ribbon, Text})
        for (bool additive : {false, true}) {
            for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}}) {
                EffectMesh::Vertex v;
                v.position = p;
                vertices_.push_back(v);
            }
            draws_.push_back({static_cast<uint32_t>(vertices_.size() - 3), 3, kind, texture, Color::black(),
                              true, additive});
        }
    draw(frame, fontTexture, textures);
    // Leaves the pass empty, so a later draw() without a build() returns at once.
    vertices_.clear();
    draws_.clear();
}

// Two frames with the same vertices and draw states add the same values here. `first` is left out
// because it is the sum of the counts before it.
void GlEffectPass::sign(FrameSignature& signature) const {
    signature.add(vertices_.data(), vertices_.size() * sizeof(EffectMesh::Vertex));
    for (const Draw& d : draws_) {
        signature.addValue(d.count);
        signature.addValue(d.kind);
        signature.addValue(d.texture);
        signature.addValue(d.emission);
        // Both flags go into one value: fog is bit 0 and additive bit 1, so a fogged additive draw
        // adds 3.
        signature.addValue(static_cast<uint32_t>(d.fog) | static_cast<uint32_t>(d.additive) << 1);
    }
}

void GlEffectPass::draw(GlFrame& frame, GLuint fontTexture, GlTextureCache& textures) {
    if (draws_.empty()) return;
    // One upload, then a call per draw.
    buffer_.upload(vertices_.data(), vertices_.size() * sizeof(EffectMesh::Vertex));
    const auto& u = uniforms_;
    const SceneLighting& l = frame.lighting;
    program_.use();
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, frame.viewProjection.m);
    // The samplers take unit numbers, not texture names: 0 and 1 match GL_TEXTURE0 and GL_TEXTURE1
    // below.
    glUniform1i(u.texture, 0);
    glUniform1i(u.font, 1);
    glUniform3f(u.eye, frame.eye.x, frame.eye.y, frame.eye.z);
    glUniform3f(u.fogColor, l.skyHorizon.r, l.skyHorizon.g, l.skyHorizon.b);
    glUniform2f(u.fog, l.fogStart, l.fogEnd);
    // The font stays on unit 1 for the whole pass. Unit 0 is made active last because the loop
    // binds each draw's texture there.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // Effects are hidden by nearer geometry already in the depth buffer but write no depth
    // themselves, so one see-through surface doesn't cut out another behind it that is drawn
    // later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBindVertexArray(vao_);
    for (const Draw& d : draws_) {
        glUniform1i(u.kind, d.kind);
        glUniform3f(u.emission, d.emission.r, d.emission.g, d.emission.b);
        glUniform1i(u.fogOn, d.fog ? 1 : 0);
        // Additive draws keep the colour behind them in full and add their own times alpha. The
        // target's alpha accumulates the same way in both modes: 0.5 over 0.5 gives 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, d.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                            GL_ONE_MINUS_SRC_ALPHA);
        // Texture 0 marks an untextured draw; binding the white one keeps the previous draw's
        // texture from being sampled.
        glBindTexture(GL_TEXTURE_2D, d.texture ? d.texture : textures.white());
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
        ++frame.drawCalls;
    }
    glBindVertexArray(0);
    // Depth writes must be back on for later passes, and because glClear leaves the depth buffer
    // untouched while they are masked.
    glDepthMask(GL_TRUE);
}

}  // namespace weave
