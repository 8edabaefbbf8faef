#pragma once

#include <cstring>
#include <type_traits>

namespace engine::core {

// Whether `a` and `b` are the same value bit for bit: unlike ==, -0 differs from +0 and a NaN equals
// itself. What a cache wants when it asks "was this exact value written before?".
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine::core
