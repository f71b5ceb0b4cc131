#pragma once
#include <cstdint>
#include <string>

namespace weave {

/// Writes 8-bit RGBA pixels, top row first, as a PNG file. Returns false on failure.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace weave
