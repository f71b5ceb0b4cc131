#pragma once
#include <cstdint>

namespace weave {

/// Horizontal placement of text in its box; lines are always centred vertically.
enum class TextAlign : uint8_t { Left, Center, Right };

}  // namespace weave
