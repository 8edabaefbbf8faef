/*
 * Draws random numbers from the current engine's generator, or from a fallback when there is no
 * engine.
 */
#include <engine/core/Engine.h>
#include <engine/core/Random.h>

#include <algorithm>
#include <limits>

namespace engine::core {

std::mt19937& Random::generator() {
    if (Engine* engine = Engine::TryCurrent()) {
        return engine->random();
    }
    // Default-seeded, so it gives the same sequence in every run until Seed is called.
    static std::mt19937 fallback;
    return fallback;
}

void Random::Seed(std::uint32_t seed) {
    generator().seed(seed);
}

// hi is excluded on either side: Range(0, 3) gives 0 to 2, Range(5, 2) gives 3 to 5.
int Random::Range(int lo, int hi) {
    if (lo == hi) {
        return lo;
    }
    // Widened so hi - 1 and hi + 1 cannot overflow.
    const std::int64_t from = lo < hi ? lo : static_cast<std::int64_t>(hi) + 1;
    const std::int64_t to = lo < hi ? static_cast<std::int64_t>(hi) - 1 : lo;
    std::uniform_int_distribution<std::int64_t> distribution(from, to);
    return static_cast<int>(distribution(generator()));
}

float Random::value() {
    const auto draw = generator()();
    return static_cast<float>(static_cast<double>(draw) /
                              static_cast<double>(std::numeric_limits<std::uint32_t>::max()));
}

float Random::Range(float lo, float hi) {
    const float result = lo + (hi - lo) * value();
    // Rounding can push the result just past a bound; min and max allow lo above hi.
    return std::clamp(result, std::min(lo, hi), std::max(lo, hi));
}

}  // namespace engine::core
