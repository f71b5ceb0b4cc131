/*
 * Draws the world's visible UI from one vertex stream with two GL programs, one for shapes and one
 * for text. After init(), a frame calls build(), which turns the draw list into mesh_ and fetches
 * the textures, and then draw(), which uploads the mesh and walks its batches. Batches name
 * sprites by bare address, so icons_ keeps looked-up icons alive until the next build(). begin()
 * sets the state that draw() and warmUp() share.
 */
#include "engine/render/gl/GlUiPass.h"

#include <cstddef>

#include "engine/render/FrameSignature.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlFrame.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/ui/Image.h"

namespace weave {

namespace {
// With a buffer bound to GL_ARRAY_BUFFER, GL reads the pointer argument as a byte offset into it.
const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

GlUiPass::~GlUiPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlUiPass::init(std::string& error) {
    if (!shapes_.build("ui", glsl::kUiVertex, glsl::kUiFragment, error)) return false;
    if (!text_.build("ui text", glsl::kUiVertex, glsl::kUiTextFragment, error)) return false;
    shapesScreen_ = shapes_.uniform("uScreen");
    textScreen_ = text_.uniform("uScreen");
    sprite_ = shapes_.uniform("uSprite");
    font_ = text_.uniform("uFont");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // Each glVertexAttribPointer call records the buffer bound at that moment, so this bind must
    // come first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    using V = UiMesh::Vertex;
    constexpr auto stride = static_cast<GLsizei>(sizeof(V));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(V, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(V, uv)));
    glEnableVertexAttribArray(2);
    // Normalized bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(V, color)));
    // local and halfSize lie side by side: one vec4 of shape coordinates.
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(V, local)));
    // radius and mode likewise.
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(V, radius)));
    glBindVertexArray(0);
    return true;
}

// Calls get() for its upload and drops the name, which draw() looks up again by address. Null
// means no sprite and is drawn with the white texture.
const Texture* GlUiPass::spriteOf(const Image& image, World& world, GlTextureCache& textures) {
    if (image.sprite) {
        textures.get(image.sprite);
        return image.sprite.get();
    }
    if (image.icon.empty()) return nullptr;
    const RenderSettings* settings = RenderSettings::find(world);
    if (!settings || !settings->iconTexture) return nullptr;
    std::shared_ptr<Texture> icon = settings->iconTexture(world, image.icon);
    if (!icon) return nullptr;
    textures.get(icon);
    // Growing icons_ moves the shared pointers, not the textures, so addresses already in the mesh
    // stay good.
    icons_.push_back(std::move(icon));
    return icons_.back().get();
}

void GlUiPass::build(World& world, const FontAtlas& font, GlTextureCache& textures) {
    UiDrawList::collect(world, items_);
    mesh_.clear();
    icons_.clear();
    for (const UiDrawList::Item& item : items_) {
        if (item.kind == UiDrawList::Kind::Image)
            mesh_.addImage(item, spriteOf(*item.image, world, textures));
        else
            mesh_.addLabel(item, font);
    }
}

// Sprites are signed by address, so new pixels in the same texture do not show here;
// GlTextureCache::uploads() counts those.
void GlUiPass::sign(FrameSignature& signature) const {
    signature.add(mesh_.vertices().data(), mesh_.vertices().size() * sizeof(UiMesh::Vertex));
    for (const UiMesh::Batch& b : mesh_.batches()) {
        signature.addValue(b.sprite);
        signature.addValue(b.vertexCount);
    }
}

void GlUiPass::begin(GlFrame& frame, GLuint fontTexture) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    text_.use();
    glUniform2f(textScreen_, frame.screen.x, frame.screen.y);
    glUniform1i(font_, 1);
    // Comes after text_ because draw() starts out assuming that shapes_ is in use.
    shapes_.use();
    glUniform2f(shapesScreen_, frame.screen.x, frame.screen.y);
    glUniform1i(sprite_, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    // Unit 0 stays active so that sprite binds land there and leave the font on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

void GlUiPass::draw(GlFrame& frame, GLuint fontTexture, GlTextureCache& textures) {
    if (mesh_.vertices().empty()) return;
    // Upload, and draw each sprite run.
    buffer_.upload(mesh_.vertices().data(), mesh_.vertices().size() * sizeof(UiMesh::Vertex));
    begin(frame, fontTexture);
    bool text = false;
    for (const UiMesh::Batch& b : mesh_.batches()) {
        if (b.vertexCount == 0) continue;
        if (b.text != text) {
            text = b.text;
            (text ? text_ : shapes_).use();
        }
        if (!text) glBindTexture(GL_TEXTURE_2D, b.sprite ? textures.find(b.sprite) : textures.white());
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
        ++frame.drawCalls;
    }
    glBindVertexArray(0);
    // glClear obeys the depth mask, so a later depth clear would do nothing with it off.
    glDepthMask(GL_TRUE);
}

void GlUiPass::warmUp(GlFrame& frame, GLuint fontTexture, const std::vector<GLuint>& sprites) {
    UiMesh::Vertex corners[3];
    corners[1].position = {1, 0};
    corners[2].position = {0, 1};
    // Replaces the stream's contents but not mesh_, which draw() uploads again.
    buffer_.upload(corners, sizeof corners);
    begin(frame, fontTexture);
    text_.use();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    shapes_.use();
    for (GLuint sprite : sprites) {
        glBindTexture(GL_TEXTURE_2D, sprite);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace weave
