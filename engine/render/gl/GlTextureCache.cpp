/*
 * Keeps one GL texture per CPU-side texture, keyed by its address, and uploads again when the
 * version changes. get() creates and refreshes entries, find() only looks them up, and prune()
 * frees those whose source has died. A 1×1 white texture, made on first use, stands in for null or
 * unusable images. Every call that touches GL needs the context current.
 */
#include "engine/render/gl/GlTextureCache.h"

#include "engine/render/Texture.h"

namespace weave {

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::white() {
    if (white_) return white_;
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Sampled as a texture without mipmaps is (any filter reads white from it): a software
    // driver compiles a shader variant for each way of sampling, and this way the untextured
    // draws share the variants of the textured ones.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return white_;
}

GLuint GlTextureCache::get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white();
    Entry& entry = entries_[texture.get()];
    // An address can be reused by a new texture after the old one dies, so the owner is compared
    // as well as the version; the GL name is kept and refilled.
    if (entry.source.lock() != texture || entry.version != texture->version || !entry.id) {
        entry.source = texture;
        entry.version = texture->version;
        if (!entry.id) glGenTextures(1, &entry.id);
        // A failed upload still records the version, so it is not retried each call but only once
        // the version changes.
        entry.valid = upload(*texture, entry.id);
        ++uploads_;
    }
    return entry.valid ? entry.id : white();
}

// Uploads nothing and ignores versions; the result is 0 if white() has not run yet.
GLuint GlTextureCache::find(const Texture* texture) const {
    if (!texture) return white_;
    auto it = entries_.find(texture);
    return it != entries_.end() && it->second.valid ? it->second.id : white_;
}

void GlTextureCache::prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

bool GlTextureCache::upload(Texture& t, GLuint id) {
    size_t expected = static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
    // Four bytes per pixel: a 2×2 image must hold exactly 16, or GL would read past the end.
    if (t.width <= 0 || t.height <= 0 || t.rgba.size() != expected) return false;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top first, so v = 0 samples the image's top row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    if (t.mipmaps) {
        if (!t.hasCurrentMipmaps()) t.makeMipmaps();
        for (size_t i = 0; i < t.mipLevels.size(); ++i) {
            const Texture::Level& level = t.mipLevels[i];
            // Level 0 is the full image, so mipLevels[0] becomes GL level 1.
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, level.width, level.height, 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

}  // namespace weave
