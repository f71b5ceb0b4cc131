#pragma once
// DejaVu Sans Bold baked once for the whole test run, as the renderer bakes it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/DefaultFont.h"
#include "engine/render/FontAtlas.h"

namespace testfont {

inline std::vector<uint8_t> ttfBytes() {
    std::ifstream file(weave::DefaultFont::kSystemPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// Null when the font package is missing; tests skip then.
inline const weave::FontAtlas* atlas() {
    static const weave::FontAtlas* baked = [] {
        static weave::FontAtlas font;
        std::string error;
        std::vector<uint8_t> ttf = ttfBytes();
        bool ok = weave::FontAtlas::fromTtf(ttf, weave::DefaultFont::kBakePixelHeight,
                                            weave::FontAtlas::defaultGlyphs(), font, error);
        return ok ? &font : nullptr;
    }();
    return baked;
}

}  // namespace testfont

#define REQUIRE_TEST_FONT()                                                                \
    const weave::FontAtlas* fontPtr = testfont::atlas();                                   \
    if (!fontPtr) GTEST_SKIP() << "DejaVu Sans Bold is not installed (fonts-dejavu-core)"; \
    const weave::FontAtlas& font = *fontPtr
