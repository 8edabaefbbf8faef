#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <engine/render/Color.h>

namespace engine::render {

// 8-bit RGBA pixels, rows from the top down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Image of the given size filled with one colour.
    static Image Filled(int width, int height, Color color);
    // Reads a PNG/JPEG/BMP/TGA file; logs the path and reason and returns nothing when it cannot.
    static std::optional<Image> Load(const std::string& path);

    bool Empty() const { return width <= 0 || height <= 0; }
    // Colour of a pixel in 0..1; (0, 0) is the top-left corner. Out-of-range reads give transparent black.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // The next mipmap level: half the size (at least 1 pixel), each pixel the mean of the pixels it covers.
    Image HalfSize() const;
    // Writes a PNG; logs the path and reason and returns false when it cannot.
    bool SavePng(const std::string& path) const;
};

}  // namespace engine::render
