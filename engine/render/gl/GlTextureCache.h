#pragma once
// Textures on the GPU, uploaded once and again only when their `version` changes; keyed
// by address with a weak reference, as GlMeshCache does. A 1 × 1 white texture stands in
// for "no texture", so untextured materials and flat UI shapes need no second shader.

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace weave {

struct Texture;

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// The texture's GL name, current with its pixels; the white texture for none or for
    /// one whose pixels do not match its size.
    GLuint get(const std::shared_ptr<Texture>& texture);
    /// The GL name of a texture fetched by get() this frame; white when unknown.
    GLuint find(const Texture* texture) const;
    GLuint white();
    void prune();
    /// Uploads so far: a change of this count is a changed picture.
    uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        uint32_t version = 0;
        GLuint id = 0;
        bool valid = false;
    };
    static bool upload(Texture& texture, GLuint id);

    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    uint64_t uploads_ = 0;
};

}  // namespace weave
