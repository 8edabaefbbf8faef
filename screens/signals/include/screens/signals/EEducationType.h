#pragma once

#include <cstdint>

namespace doorzone {

// Which first-level hint to show or hide.
enum class EEducationType : std::int32_t {
    Side = 0,
    Tap = 1,
    CloseSide = 2,
    CloseTap = 3,
};

}  // namespace doorzone
