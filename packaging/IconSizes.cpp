// Cuts the desktop icon out of a screenshot of the game's icon scene: the square in the middle of the
// picture, as wide as it is, with rounded transparent corners, written at each requested size as
// <folder>/<N>x<N>/apps/<name>.png (the hicolor theme's layout).
//   doorzone_icon_sizes SHOT.png FOLDER NAME SIZE...
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Corner radius and the clear margin around the rounded square, as shares of the icon's side.
constexpr float kCornerShare = 0.2f;
constexpr float kMarginShare = 0.04f;

// Coverage (0..1) of the pixel centred at (x, y) by a rounded square of side `side` starting at `margin`.
float RoundedSquareCoverage(float x, float y, float margin, float side, float radius) {
    const float half = side * 0.5f;
    const float cx = std::abs(x - (margin + half));
    const float cy = std::abs(y - (margin + half));
    const float qx = std::max(cx - (half - radius), 0.0f);
    const float qy = std::max(cy - (half - radius), 0.0f);
    const float outside = std::hypot(qx, qy) + std::min(std::max(cx - half, cy - half), 0.0f) - radius;
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s SHOT.png FOLDER NAME SIZE...\n", argv[0]);
        return 2;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* shot = stbi_load(argv[1], &width, &height, &channels, 4);
    if (shot == nullptr) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    const int side = std::min(width, height);
    const int left = (width - side) / 2;
    const int top = (height - side) / 2;
    std::vector<unsigned char> square(static_cast<std::size_t>(side) * side * 4);
    const float margin = kMarginShare * static_cast<float>(side);
    const float inner = static_cast<float>(side) - 2.0f * margin;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const unsigned char* from = shot + ((static_cast<std::size_t>(top + y) * width) + left + x) * 4;
            unsigned char* to = square.data() + ((static_cast<std::size_t>(y) * side) + x) * 4;
            const float coverage =
                RoundedSquareCoverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, margin,
                                      inner, kCornerShare * inner);
            std::copy(from, from + 3, to);
            to[3] = static_cast<unsigned char>(std::lround(coverage * 255.0f));
        }
    }
    stbi_image_free(shot);

    const std::string name = argv[3];
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > side) {
            std::fprintf(stderr, "icon size '%s' is not between 1 and %d\n", argv[i], side);
            return 2;
        }
        std::vector<unsigned char> icon(static_cast<std::size_t>(size) * size * 4);
        if (stbir_resize_uint8_srgb(square.data(), side, side, 0, icon.data(), size, size, 0, 4, 3, 0) == 0) {
            std::fprintf(stderr, "cannot scale the icon to %d pixels\n", size);
            return 1;
        }
        const std::filesystem::path folder =
            std::filesystem::path(argv[2]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string file = (folder / (name + ".png")).string();
        if (error || stbi_write_png(file.c_str(), size, size, 4, icon.data(), size * 4) == 0) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
