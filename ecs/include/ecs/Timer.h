#pragma once

#include <cstdint>

namespace doorzone {

// Elapsed time on a clock without days.
struct Timer {
    std::int32_t Hours = 0;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;

    friend bool operator==(const Timer&, const Timer&) = default;
};

}  // namespace doorzone
