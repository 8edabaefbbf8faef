/*
 * Produces random numbers and vectors from one seeded generator. NextDouble is the source that
 * Value and both Range overloads scale, so each draw advances the same state and the order of
 * calls affects the results. The default constructor takes its seed from the clock.
 */
#include <rimoutils/SystemRandomProvider.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace RimoUtils {

SystemRandomProvider::SystemRandomProvider()
    : SystemRandomProvider(
          static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

SystemRandomProvider::SystemRandomProvider(std::uint64_t seed) : generator_(seed) {}

double SystemRandomProvider::NextDouble() {
    // 53 random bits: every value in [0, 1) is a multiple of 2^-53, never 1.
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

float SystemRandomProvider::Value() {
    // Rounding to float could turn a draw just below 1 into 1.
    return std::min(static_cast<float>(NextDouble()), std::nextafter(1.0f, 0.0f));
}

std::int32_t SystemRandomProvider::Range(std::int32_t min, std::int32_t max) {
    if (min > max) {
        throw std::invalid_argument("[SystemRandomProvider] Range min " + std::to_string(min) +
                                    " is greater than max " + std::to_string(max));
    }
    // Widened to 64 bits because max - min can exceed 32: the full int range spans 4294967295. For
    // Range(2, 5) the span is 3, and a draw of 0.5 gives 1.5, cut to 1, so the result is 3. Equal
    // bounds return min.
    const auto span = static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min);
    return static_cast<std::int32_t>(min +
                                     static_cast<std::int64_t>(NextDouble() * static_cast<double>(span)));
}

float SystemRandomProvider::Range(float min, float max) {
    // Computed in double, then narrowed, which can round a draw close to the top up to max itself.
    return static_cast<float>(static_cast<double>(min) +
                              (static_cast<double>(max) - static_cast<double>(min)) * NextDouble());
}

glm::vec2 SystemRandomProvider::GetNormalizedVector2() {
    const auto x = static_cast<float>(Range(-1, 1));
    const auto y = static_cast<float>(Range(-1, 1));
    const glm::vec2 v(x, y);
    // A zero vector has no length to divide by, so it is returned unchanged.
    return (x == 0.0f && y == 0.0f) ? v : glm::normalize(v);
}

}  // namespace RimoUtils
