#pragma once
// An RGBA8 image in memory; the renderer uploads it when `version` changes.
//
// A texture drawn with mipmaps carries its smaller levels, made on the CPU by makeMipmaps()
// when its pixels are made (a box filter, the same as the GPU's own): software GL makes them
// far more slowly at upload, and on the start path. The renderer makes any that are missing
// or stale the same way before it uploads.

#include <cstdint>
#include <string>
#include <vector>

namespace weave {

struct Texture {
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };

    std::string name;
    int width = 0;
    int height = 0;
    /// Rows top first, four bytes a pixel.
    std::vector<uint8_t> rgba;
    bool mipmaps = true;
    uint32_t version = 0;
    /// Levels 1, 2 … down to 1 × 1, made for `mipmapsVersion` of the pixels.
    std::vector<Level> mipLevels;
    uint32_t mipmapsVersion = 0;

    /// Decodes a PNG or JPEG into this texture, which takes the image's own size.
    /// Returns false (texture unchanged) when the bytes are not an image.
    bool loadImage(const std::vector<uint8_t>& bytes);
    /// Makes mipLevels from the pixels as they are now.
    void makeMipmaps();
    /// Whether mipLevels belong to the pixels as they are now.
    bool hasCurrentMipmaps() const;
};

}  // namespace weave
