/*
 * Decodes images to RGBA and builds their smaller levels on the CPU. Loading raises the version,
 * building stamps the levels with it, and the check compares the two, so newly loaded pixels make
 * old levels stale without clearing them. Code that writes the pixels directly has to raise the
 * version itself.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace weave {

bool Texture::loadImage(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return false;
    int w = 0, h = 0, n = 0;
    // The final 4 forces four channels whatever the file holds, so the copy below can rely on w *
    // h * 4 bytes.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) return false;
    width = w;
    height = h;
    rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    ++version;
    return true;
}

namespace {

/// Half of `from` (rounded down, at least 1): each texel the mean of the 2 × 2 it covers,
/// the last row or column of an odd size counted with its neighbour.
Texture::Level halve(int width, int height, const std::vector<uint8_t>& from) {
    Texture::Level out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    auto at = [&](int x, int y, int c) -> unsigned {
        // The clamp matters only for a side of 1, whose single row or column is read twice. A
        // width of 5 gives 2 texels, from columns 0 to 3.
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return from[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(c)];
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                               at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest: texels 1, 1, 1, 0 give 5 / 4 = 1, where plain
                // division would give 0.
                out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) *
                             4 +
                         static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
            }
    return out;
}

}  // namespace

void Texture::makeMipmaps() {
    mipLevels.clear();
    mipmapsVersion = version;
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return;
    int w = width, h = height;
    const std::vector<uint8_t>* from = &rgba;
    while (w > 1 || h > 1) {
        // halve() has finished reading `from` before push_back can move the levels; the pointer is
        // then taken afresh. An 8 × 2 image gets 4 × 1, 2 × 1 and 1 × 1.
        mipLevels.push_back(halve(w, h, *from));
        w = mipLevels.back().width;
        h = mipLevels.back().height;
        from = &mipLevels.back().rgba;
    }
}

// Replays the halving, so a chain that stops early fails the last test, while a 1 × 1 image needs
// no levels.
bool Texture::hasCurrentMipmaps() const {
    if (mipmapsVersion != version) return false;
    int w = width, h = height;
    for (const Level& level : mipLevels) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        if (level.width != w || level.height != h) return false;
    }
    return w == 1 && h == 1;
}

}  // namespace weave
