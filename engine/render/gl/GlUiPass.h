#pragma once
// The screen UI over everything: the world's UiDrawList turned into one UiMesh stream,
// drawn in list order with one call per batch (a run of text, or of shapes with one sprite).

#include <memory>
#include <string>
#include <vector>

#include "engine/render/UiMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStreamBuffer.h"
#include "engine/ui/UiDrawList.h"

namespace weave {

class FontAtlas;
class FrameSignature;
class GlTextureCache;
class World;
struct GlFrame;
struct Texture;

class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool init(std::string& error);
    /// Lays out the world's visible UI as one stream.
    void build(World& world, const FontAtlas& font, GlTextureCache& textures);
    /// Adds what draw() would send.
    void sign(FrameSignature& signature) const;
    /// Uploads and draws what build() made.
    void draw(GlFrame& frame, GLuint fontTexture, GlTextureCache& textures);
    /// Draws a triangle of text and one of shapes with each of `sprites` into the bound
    /// framebuffer, in the state draw() uses: the driver makes their variants now, not when a
    /// screen first shows them. Leaves what build() made as it was.
    void warmUp(GlFrame& frame, GLuint fontTexture, const std::vector<GLuint>& sprites);

private:
    /// The state every draw of the UI shares, its programs' uniforms set, the vertex array bound.
    void begin(GlFrame& frame, GLuint fontTexture);
    /// The sprite an image shows: its own, or the texture of its named icon.
    const Texture* spriteOf(const Image& image, World& world, GlTextureCache& textures);

    GlProgram shapes_, text_;
    GLint shapesScreen_ = -1, textScreen_ = -1, sprite_ = -1, font_ = -1;
    GLuint vao_ = 0;
    GlStreamBuffer buffer_;
    std::vector<UiDrawList::Item> items_;
    UiMesh mesh_;
    /// Icon textures looked up this frame, held until it is drawn.
    std::vector<std::shared_ptr<Texture>> icons_;
};

}  // namespace weave
