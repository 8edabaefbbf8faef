/*
 * Draws small icons from formulas instead of image files. The public functions each pass a shading
 * function to Raster, which samples it over a grid in 0..1 image space and uploads the averaged
 * pixels as a texture. No result is kept here, so a second call repeats the work and returns
 * another texture; hold on to the pointer rather than calling per frame.
 */
#include "screens/UiIcons.h"

#include <engine/render/Image.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace doorzone::UiIcons {
namespace {

using engine::render::Color;

// Rasterises `shade` (colour of a point in 0..1 image space, y down) with 4 x 4 samples per pixel.
std::shared_ptr<engine::render::Texture> Raster(int width, int height,
                                                const std::function<Color(glm::vec2)>& shade) {
    auto image = engine::render::Image::Filled(width, height, Color{0.0f});
    constexpr int kSamples = 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec3 premultiplied{0.0f};
            float alpha = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                                          static_cast<float>(width),
                                      (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                                          static_cast<float>(height)};
                    // Weighting colour by alpha keeps transparent samples, which are black, from
                    // darkening an edge. With 8 of 16 samples on an opaque rim, the pixel keeps
                    // the full rim colour at alpha 0.5.
                    const Color c = shade(p);
                    premultiplied += glm::vec3(c) * c.a;
                    alpha += c.a;
                }
            }
            const float count = static_cast<float>(kSamples * kSamples);
            const float a = alpha / count;
            // Dividing by the summed alpha undoes the weighting; a pixel with no coverage would
            // divide by zero, hence the black fallback.
            const glm::vec3 rgb = alpha > 0.0f ? premultiplied / alpha : glm::vec3{0.0f};
            image.SetPixel(x, y, Color{rgb, a});
        }
    }
    return engine::render::Texture::Create(std::move(image));
}

// Signed distance (negative inside) of a flame outline: a round belly tapering to a tip at the top.
float FlameDistance(glm::vec2 p, float scale) {
    // With scale 1 the belly reaches from x 0.2 to 0.8 and down to y 0.96, and the tip sits at y
    // 0.04.
    const glm::vec2 belly{0.5f, 0.66f};
    const float radius = 0.3f * scale;
    const float tipY = belly.y - 0.62f * scale;
    const glm::vec2 q = p - belly;
    if (p.y >= belly.y) {
        return glm::length(q) - radius;
    }
    const float t = std::clamp((p.y - tipY) / (belly.y - tipY), 0.0f, 1.0f);
    // The power below 1 rounds the taper outwards: halfway up, t = 0.5 gives a half width of about
    // 0.178 rather than 0.15.
    const float halfWidth = radius * std::pow(t, 0.75f);
    // This is a horizontal distance, not the shortest one to the curve. Callers use only its sign,
    // so don't build outlines or soft edges on its size.
    const float side = std::abs(q.x) - halfWidth;
    return p.y < tipY ? glm::length(glm::vec2{q.x, p.y - tipY}) : side;
}

}  // namespace

std::shared_ptr<engine::render::Texture> Flame() {
    const Color outer = engine::render::Rgba(255, 112, 26);
    const Color inner = engine::render::Rgba(255, 226, 92);
    return Raster(48, 64, [outer, inner](glm::vec2 p) {
        if (FlameDistance(p, 1.0f) > 0.0f) {
            return Color{0.0f};
        }
        // Stretching y about 0.75 before the test shrinks the core vertically, to roughly y 0.31
        // to 0.88. The outline test above has already clipped it to the flame.
        const glm::vec2 core{0.5f + (p.x - 0.5f) * 1.0f, 0.75f + (p.y - 0.75f) * 1.6f};
        return FlameDistance(core, 1.0f) < 0.0f ? inner : outer;
    });
}

std::shared_ptr<engine::render::Texture> Coin() {
    const Color rim = engine::render::Rgba(214, 140, 20);
    const Color face = engine::render::Rgba(255, 204, 48);
    const Color shine = engine::render::Rgba(255, 232, 140);
    return Raster(64, 64, [=](glm::vec2 p) {
        const float d = glm::length(p - glm::vec2{0.5f});
        if (d > 0.48f) {
            return Color{0.0f};
        }
        if (d > 0.40f) {
            return rim;
        }
        // The highlight sits up and to the left and reaches at most about 0.31 from the centre, so
        // it never touches the rim at 0.40.
        return glm::length(p - glm::vec2{0.4f, 0.36f}) < 0.14f ? shine : face;
    });
}

std::shared_ptr<engine::render::Texture> Ring() {
    return Raster(96, 96, [](glm::vec2 p) {
        const float d = glm::length(p - glm::vec2{0.5f});
        return d < 0.47f && d > 0.41f ? Color{1.0f} : Color{0.0f};
    });
}

std::shared_ptr<engine::render::Texture> Fingertip() {
    return Raster(64, 64, [](glm::vec2 p) {
        const float d = glm::length(p - glm::vec2{0.5f});
        // Opaque up to 0.38 from the centre, clear from 0.46; at 0.42 the alpha is 0.5.
        const float a = std::clamp((0.46f - d) / 0.08f, 0.0f, 1.0f);
        return Color{1.0f, 1.0f, 1.0f, a};
    });
}

std::shared_ptr<engine::render::Texture> Arrow(bool left) {
    return Raster(64, 64, [left](glm::vec2 p) {
        const float x = left ? 1.0f - p.x : p.x;
        // A chevron: two thick strokes meeting at the right.
        const float dy = std::abs(p.y - 0.5f);
        // Zero on the leading edge, which moves left as dy grows. On the middle line the stroke
        // covers x 0.52 to 0.78; at dy 0.36 it covers 0.16 to 0.42.
        const float along = x - (0.78f - dy);
        const bool inside = dy < 0.36f && along < 0.0f && along > -0.26f;
        return inside ? Color{1.0f} : Color{0.0f};
    });
}

std::shared_ptr<engine::render::Texture> Glow() {
    return Raster(64, 64, [](glm::vec2 p) {
        const float d = glm::length(p - glm::vec2{0.5f}) / 0.5f;
        // The clamp must come before squaring: in a corner 1 - d is about -0.41, and its square
        // would leave a visible alpha of 0.17.
        const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
        return Color{1.0f, 1.0f, 1.0f, a * a};
    });
}

}  // namespace doorzone::UiIcons
