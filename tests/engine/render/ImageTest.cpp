/*
 * Checks the halving step that builds smaller image levels, on single rows, on a two-row block and
 * down a whole chain. Pixels are four bytes each, red, green, blue and alpha, so the tests index
 * the data in steps of four.
 */
#include <gtest/gtest.h>

#include <engine/render/Image.h>

using engine::render::Image;

namespace {

// Makes a one-row, opaque grey image, so one number describes each pixel.
Image Row(std::initializer_list<std::uint8_t> values) {
    Image image;
    image.width = static_cast<int>(values.size());
    image.height = 1;
    for (std::uint8_t v : values) {
        image.rgba.insert(image.rgba.end(), {v, v, v, 255});
    }
    return image;
}

}  // namespace

// Mipmap levels: each pixel is the rounded mean of what it covers; odd edges share in the last texel.
TEST(ImageHalfSize, AveragesTheCoveredPixels) {
    struct Case {
        const char* name;
        Image source;
        std::vector<std::uint8_t> expected;
    };
    // (0 + 255) / 2 = 127.5 rounds up to 128. Three pixels halve to one that averages all three:
    // (0 + 30 + 60) / 3 = 30.
    const Case cases[] = {
        {"pairs", Row({0, 255, 10, 20}), {128, 15}},
        {"odd width", Row({0, 30, 60}), {30}},
        {"one pixel stays one", Row({77}), {77}},
    };
    for (const Case& c : cases) {
        const Image half = c.source.HalfSize();
        ASSERT_EQ(half.width, static_cast<int>(c.expected.size())) << c.name;
        ASSERT_EQ(half.height, 1) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(half.rgba[i * 4], c.expected[i]) << c.name << " pixel " << i;
            EXPECT_EQ(half.rgba[i * 4 + 3], 255) << c.name;
        }
    }
}

TEST(ImageHalfSize, MixesTwoByTwoBlocksIncludingAlpha) {
    // Starts fully transparent. Two of the left block's four pixels become opaque red, so red and
    // alpha are both 2 * 255 / 4 = 127.5, rounded to 128; the right block stays 0.
    Image image = Image::Filled(4, 2, engine::render::Color{0.0f});
    image.SetPixel(0, 0, engine::render::Color{1.0f, 0.0f, 0.0f, 1.0f});
    image.SetPixel(1, 1, engine::render::Color{1.0f, 0.0f, 0.0f, 1.0f});
    const Image half = image.HalfSize();
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.rgba[0], 128);
    EXPECT_EQ(half.rgba[3], 128) << "alpha is averaged like the colour";
    EXPECT_EQ(half.rgba[4 + 3], 0);
    // A full chain ends at one pixel.
    Image level = Image::Filled(64, 16, engine::render::Colors::White);
    int levels = 0;
    // 64x16 goes through 32x8, 16x4, 8x2, 4x1 and 2x1 to 1x1, six steps. A side that has reached 1
    // must stay 1 while the other shrinks.
    while (level.width > 1 || level.height > 1) {
        level = level.HalfSize();
        ++levels;
    }
    EXPECT_EQ(levels, 6);
    EXPECT_EQ(level.rgba[0], 255);
}
