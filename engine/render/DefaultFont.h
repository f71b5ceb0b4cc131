#pragma once
// Where the renderer's font comes from: the atlas the build baked into the program from
// DejaVu Sans Bold (tools/FontBake.cpp, only the glyphs the game's texts use), so that no
// font file is read or rasterized at start. A caller may hand other atlas bytes to load().

#include <cstdint>
#include <span>
#include <string>

namespace weave {

class FontAtlas;

class DefaultFont {
public:
    /// Pixel height the build bakes the atlas at: the largest text on a 3x screen (the title,
    /// drawn some seven times as large) still has straight edges and sharp corners from it.
    static constexpr float kBakePixelHeight = 32;
    /// Distance levels the build keeps (FontAtlas::quantize): an edge moves by at most an
    /// eighth of a bake pixel (a third of a CSS pixel on the title at 3x, too little to see),
    /// and the atlas compresses to two fifths less.
    static constexpr int kBakeLevels = 32;
    /// The font the build bakes from (Debian's fonts-dejavu-core).
    static constexpr const char* kSystemPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// `atlasBytes` (written by FontAtlas::serialize()) when there are any, else the atlas
    /// baked into the program. False with a reason on failure.
    static bool load(FontAtlas& out, std::string& error, std::span<const uint8_t> atlasBytes = {});
};

}  // namespace weave
