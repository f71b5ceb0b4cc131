#pragma once
// An RGBA8 image in memory; the renderer uploads it when `version` changes.

#include <cstdint>
#include <string>
#include <vector>

namespace weave {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    /// Rows top first, four bytes a pixel.
    std::vector<uint8_t> rgba;
    bool mipmaps = true;
    uint32_t version = 0;

    /// Decodes a PNG or JPEG into this texture, which takes the image's own size.
    /// Returns false (texture unchanged) when the bytes are not an image.
    bool loadImage(const std::vector<uint8_t>& bytes);
};

}  // namespace weave
