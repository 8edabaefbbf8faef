#pragma once

#include <cstdint>
#include <random>

namespace engine::core {

// The engine's shared generator (std::mt19937 held by the running engine; a process-wide fallback serves
// when no engine exists). Deterministic for a seed.
class Random {
  public:
    static void Seed(std::uint32_t seed);
    // Uniform in [lo, hi); lo when lo == hi; in (hi, lo] when hi < lo.
    static int Range(int lo, int hi);
    // Uniform in [lo, hi], both ends included (either order).
    static float Range(float lo, float hi);
    // Uniform in [0, 1], both ends included.
    static float value();
    // The underlying engine, for draws of other distributions.
    static std::mt19937& generator();
};

}  // namespace engine::core
