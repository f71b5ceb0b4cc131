/*
 * Chooses the bytes that the font atlas is decoded from and puts their source in front of any
 * error. Provided bytes that fail to decode are reported as such: load() does not fall back to the
 * embedded atlas.
 */
#include "engine/render/DefaultFont.h"

#include "engine/render/EmbeddedFontAtlas.h"
#include "engine/render/FontAtlas.h"

namespace weave {

std::vector<uint8_t>& DefaultFont::provided() {
    static std::vector<uint8_t> bytes;
    return bytes;
}

void DefaultFont::provide(std::vector<uint8_t> atlasBytes) { provided() = std::move(atlasBytes); }

bool DefaultFont::load(FontAtlas& out, std::string& error) {
    if (!provided().empty()) {
        if (FontAtlas::deserialize(provided(), out, error)) return true;
        error = "provided font atlas: " + error;
        return false;
    }
    if (FontAtlas::deserialize({kEmbeddedFontAtlas, kEmbeddedFontAtlas_size}, out, error)) return true;
    error = "the font atlas baked into the program: " + error;
    return false;
}

}  // namespace weave
