#pragma once

#include <cmath>
#include <functional>

#include <engine/render/Image.h>
#include <engine/render/Rect.h>

// Header only, on the engine's renderer: only tests that draw include it.
namespace doorzone::test {

// Helpers to read a screenshot in window units (the image may be larger on high-DPI displays).
struct PixelChecks {
    const engine::render::Image& image;
    float scale = 1.0f;

    engine::render::Color At(float x, float y) const {
        return image.Pixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }

    // Pixels inside `rect` for which `test` holds.
    int Count(const engine::render::Rect& rect,
              const std::function<bool(engine::render::Color)>& test) const {
        int count = 0;
        for (int y = static_cast<int>(rect.y * scale); y < static_cast<int>(rect.Bottom() * scale); ++y) {
            for (int x = static_cast<int>(rect.x * scale); x < static_cast<int>(rect.Right() * scale); ++x) {
                if (test(image.Pixel(x, y))) {
                    ++count;
                }
            }
        }
        return count;
    }
};

inline bool Near(engine::render::Color a, engine::render::Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline float Luma(engine::render::Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

}  // namespace doorzone::test
