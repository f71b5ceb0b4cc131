/*
 * Loads the caller's atlas bytes if there are any, else the baked-in ones; bad caller bytes fail
 * without falling back, and the error's prefix names the source.
 */
#include "engine/render/DefaultFont.h"

#include "engine/render/EmbeddedFontAtlas.h"
#include "engine/render/FontAtlas.h"

namespace weave {

bool DefaultFont::load(FontAtlas& out, std::string& error, std::span<const uint8_t> atlasBytes) {
    if (!atlasBytes.empty()) {
        if (FontAtlas::deserialize(atlasBytes, out, error)) return true;
        error = "provided font atlas: " + error;
        return false;
    }
    if (FontAtlas::deserialize({kEmbeddedFontAtlas, kEmbeddedFontAtlas_size}, out, error)) return true;
    error = "the font atlas baked into the program: " + error;
    return false;
}

}  // namespace weave
