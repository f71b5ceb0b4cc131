#pragma once
// Where the renderer's font comes from. A backend that ships a pre-baked atlas (the web
// build embeds one with only the glyphs the game uses) hands its bytes to provide() before
// the renderer starts; otherwise the atlas is baked at start from DejaVu Sans Bold as the
// system installs it, or from the file named by WEAVE_FONT.

#include <cstdint>
#include <string>
#include <vector>

namespace weave {

class FontAtlas;

class DefaultFont {
public:
    /// Pixel height the atlas is baked at: big enough for the largest titles to stay sharp.
    static constexpr float kBakePixelHeight = 56;
    static constexpr const char* kSystemPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// Bytes written by FontAtlas::serialize(), used by every later load().
    static void provide(std::vector<uint8_t> atlasBytes);
    /// The provided atlas, else a bake of the font file. False with a reason on failure.
    static bool load(FontAtlas& out, std::string& error);
    /// The font file load() bakes when nothing was provided.
    static std::string fontPath();

private:
    static std::vector<uint8_t>& provided();
};

}  // namespace weave
