#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

namespace engine::render {

// Linear RGBA in 0..1; tweens and materials treat it as a plain vector.
using Color = glm::vec4;

// Colour from 8-bit channels, as designers write them.
inline Color Rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f);
}

namespace Colors {
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace Colors

}  // namespace engine::render
