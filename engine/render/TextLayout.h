#pragma once
// Places the glyphs of a text in a box: lines split at '\n', each aligned on its own, the
// block centred vertically on the box. Sizes are baseline to baseline, as the labels give
// them; the font's own ascent and descent centre a line, so digits and capitals sit in the
// middle of a button. Codepoints the atlas lacks draw as '?' (or nothing without one).

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextAlign.h"

namespace weave {

class FontAtlas;

class TextLayout {
public:
    /// One glyph's rectangle in the box's space (origin at its lower-left, y up) and its cell
    /// in the atlas texture (0..1, v down from the texture's top row): uvMin is the cell's
    /// top-left corner, which belongs at the rectangle's top-left (min.x, max.y).
    struct Quad {
        Vec2 min, max;
        Vec2 uvMin, uvMax;
    };

    /// Width of the widest line, in the units of `lineHeight`.
    static float measure(const FontAtlas& font, std::string_view utf8, float lineHeight);
    /// Appends the glyph quads of `utf8` laid out in a box of `boxSize` to `out`.
    static void layout(const FontAtlas& font, std::string_view utf8, float lineHeight, TextAlign align,
                       Vec2 boxSize, std::vector<Quad>& out);

    /// Decodes the codepoint at `at` and moves past it; malformed bytes read as U+FFFD.
    static uint32_t nextCodepoint(std::string_view utf8, size_t& at);
};

}  // namespace weave
