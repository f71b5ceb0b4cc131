#pragma once
// The font atlas baked into the program at build time (tools/FontBake.cpp writes the
// definitions): FontAtlas::serialize() bytes with only the glyphs the game's text uses.

#include <cstddef>
#include <cstdint>

extern const uint8_t kEmbeddedFontAtlas[];
extern const size_t kEmbeddedFontAtlas_size;
