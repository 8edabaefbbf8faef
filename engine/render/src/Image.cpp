/*
 * Holds pixels as tightly packed rows of four bytes in RGBA order, while callers read and write
 * colours as floats where 0 to 1 spans the byte range. Every access finds a texel at (y * width +
 * x) * 4, so rgba must stay exactly width * height * 4 bytes long. The stb implementations are
 * compiled here; defining the same macros in a second source file would make their symbols clash
 * at link time.
 */
#include <engine/render/Image.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <engine/core/Log.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::render {

namespace {

// Clamps first, because converting an out-of-range float to a byte is undefined, then adds a half
// to round to nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// Negative sizes count as 0 and give an empty buffer.
Image Image::Filled(int width, int height, Color color) {
    Image image;
    image.width = std::max(0, width);
    image.height = std::max(0, height);
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    const std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    if ((px[0] | px[1] | px[2] | px[3]) == 0) {
        return image;  // already zeroed
    }
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        std::memcpy(&image.rgba[i], px, 4);
    }
    return image;
}

std::optional<Image> Image::Load(const std::string& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file stores, so the copy length below does not depend
    // on channels.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        core::Log().error("[Image] Cannot load image '{}': {}", path, stbi_failure_reason());
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return image;
}

Color Image::Pixel(int x, int y) const {
    // Checked before the casts, which would turn a negative coordinate into a huge index.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Colors::Clear;
    }
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

void Image::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    rgba[i] = ToByte(color.r);
    rgba[i + 1] = ToByte(color.g);
    rgba[i + 2] = ToByte(color.b);
    rgba[i + 3] = ToByte(color.a);
}

// Each side stays at least 1, so 5 x 1 becomes 2 x 1, and an empty source yields a single zeroed
// texel.
Image Image::HalfSize() const {
    Image half;
    half.width = std::max(1, width / 2);
    half.height = std::max(1, height / 2);
    half.rgba.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) * 4);
    if (Empty()) {
        return half;
    }
    // Gives the half-open source range averaged into texel i, with its end rounded up. From 4 to 2
    // the ranges are [0, 2) and [2, 4); from 5 to 2 they are [0, 3) and [2, 5), so no source pixel
    // is dropped.
    const auto span = [](int i, int from, int to) {
        // Odd sizes: the outer pixels of a row or column share in the edge texels' mean.
        return std::make_pair(i * from / to, std::max(i * from / to + 1, ((i + 1) * from + to - 1) / to));
    };
    for (int y = 0; y < half.height; ++y) {
        const auto [y0, y1] = span(y, height, half.height);
        for (int x = 0; x < half.width; ++x) {
            const auto [x0, x1] = span(x, width, half.width);
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row =
                    &rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x0)) *
                          4];
                for (int sx = x0; sx < x1; ++sx, row += 4) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += row[c];
                    }
                }
            }
            const auto count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
            std::uint8_t* out =
                &half.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(half.width) +
                            static_cast<std::size_t>(x)) *
                           4];
            for (int c = 0; c < 4; ++c) {
                // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4
                // = 3.
                out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return half;
}

bool Image::SavePng(const std::string& path) const {
    if (Empty()) {
        core::Log().error("[Image] Cannot write '{}': the image is empty", path);
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // With an error code this call does not throw; if the directory is still absent, the write
        // below fails and reports it.
        std::filesystem::create_directories(parent, ec);
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        core::Log().error("[Image] Cannot write '{}': {}", path, std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine::render
