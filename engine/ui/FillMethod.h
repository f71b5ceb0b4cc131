#pragma once
#include <cstdint>

namespace weave {

/// How an image shows only part of itself by its fill amount.
enum class FillMethod : uint8_t {
    None,        ///< always whole
    Horizontal,  ///< a bar growing from the left (or the right)
    Vertical,    ///< a bar growing from the bottom (or the top)
    Radial360,   ///< a pie sweeping round the centre from the top (or the bottom)
};

}  // namespace weave
