#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace doorzone {

// Numeric and list utilities.
class CommonExtensions {
  public:
    // Maps value linearly from [from1, to1] onto [from2, to2], without clamping.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
    }
    static float Remap01(float value, float max) { return value / max; }

    // Fisher-Yates shuffle in place with a cryptographic random source; every order is equally likely.
    // Lists of up to 255 elements draw one byte per step; longer ones draw four.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::size_t n = list.size();
        while (n > 1) {
            const std::size_t k = UniformBelow(n);
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // A uniformly drawn index in 0 .. n-1 (n >= 1), by rejection over cryptographic random bytes.
    static std::size_t UniformBelow(std::size_t n);
};

}  // namespace doorzone
