#pragma once

#include <cstdint>
#include <random>

#include <rimoutils/IRandomProvider.h>

namespace RimoUtils {

// Owns its own generator, independent of the engine's shared one.
class SystemRandomProvider final : public IRandomProvider {
  public:
    // Seeded from the clock.
    SystemRandomProvider();
    // A fixed seed, for reproducible sequences.
    explicit SystemRandomProvider(std::uint64_t seed);

    // [0, 1).
    float Value() override;
    // [min, max); min when equal. Throws std::invalid_argument when min > max.
    std::int32_t Range(std::int32_t min, std::int32_t max) override;
    // min + (max - min) x a draw in [0, 1).
    float Range(float min, float max) override;
    // x and y each -1 or 0, then normalised: a diagonal or axis unit vector, or zero.
    glm::vec2 GetNormalizedVector2() override;

  private:
    double NextDouble();

    std::mt19937_64 generator_;
};

}  // namespace RimoUtils
