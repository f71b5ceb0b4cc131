#pragma once
// Where the renderer's font comes from: the atlas the build baked into the program from
// DejaVu Sans Bold (tools/FontBake.cpp, only the glyphs the game's texts use), so that no
// font file is read or rasterized at start. Tests may provide() other atlas bytes instead.

#include <cstdint>
#include <string>
#include <vector>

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

    /// Bytes written by FontAtlas::serialize(), used by every later load() in place of the
    /// baked-in atlas; empty bytes go back to it.
    static void provide(std::vector<uint8_t> atlasBytes);
    /// The provided atlas, else the one baked into the program. False with a reason on failure.
    static bool load(FontAtlas& out, std::string& error);

private:
    static std::vector<uint8_t>& provided();
};

}  // namespace weave
