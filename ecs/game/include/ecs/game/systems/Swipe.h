#pragma once

#include <cstdint>

namespace doorzone {

// The four directions SwipeManager reports.
enum class Swipe : std::int32_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};

}  // namespace doorzone
