#pragma once
#include <cstdint>
#include <string>

namespace weave {

/// Writes 8-bit RGBA pixels, top row first, as a PNG file. Returns false on failure.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba);

/// Makes room ahead for encoding images of this size, so that writing one later takes no
/// memory from the heap (a busier image than a blank one may still need more, once).
void reservePngMemory(int width, int height);

}  // namespace weave
