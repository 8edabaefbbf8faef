/*
 * Pins down how floats turn into text and back. A table fixes the written form, a second table and
 * a list of refused texts fix what the parser accepts, and a random run joins the two. Negative
 * zero, infinities, NaN and the smallest denormal are covered as well as ordinary numbers.
 */
#include <persistence/FloatText.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace doorzone {
namespace {

TEST(FloatText, FormatsGeneralSevenDigits) {
    // Plain notation reaches down to 0.0001 and up to seven integer digits. 1234567 is written in
    // full, while 12345678 has eight digits, so it is rounded to seven and becomes 1.234568E+07.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {28.0f, "28"},
        {1e-05f, "1E-05"},
        {0.0001f, "0.0001"},
        {-3.5f, "-3.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {0.333333343f, "0.3333333"},
        {1.5e-10f, "1.5E-10"},
        {100.0f, "100"},
        {-2.5e12f, "-2.5E+12"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
        {NAN, "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatText::Format(c.value), c.text) << c.text;
    }
}

TEST(FloatText, ParsesWhatItWritesAndCommonForms) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"1E-05", 1e-05f},      {"1e-5", 1e-05f},
        {"0.1", 0.1f},          {" 28 ", 28.0f},
        {"+2", 2.0f},           {".5", 0.5f},
        {"-3.5", -3.5f},        {"1.234568E+07", 12345680.0f},
        {"Infinity", INFINITY}, {"-Infinity", -INFINITY},
    };
    for (const auto& c : cases) {
        float value = 0.0f;
        ASSERT_TRUE(FloatText::TryParse(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    float value = 0.0f;
    // Negative zero compares equal to zero and NaN equals nothing, so the table's equality check
    // could prove neither.
    ASSERT_TRUE(FloatText::TryParse("-0", value));
    EXPECT_TRUE(std::signbit(value));
    ASSERT_TRUE(FloatText::TryParse("NaN", value));
    EXPECT_TRUE(std::isnan(value));
    // "1E+39" is above the largest float, about 3.4E+38, and must be refused rather than become
    // infinity. "inf" and "nan" fail although "Infinity" and "NaN" are accepted.
    for (const char* bad : {"", " ", "abc", "1,5", "1.5x", "inf", "nan", "--1", "1E", "1E+39", "0x10"}) {
        EXPECT_FALSE(FloatText::TryParse(bad, value)) << '"' << bad << '"';
    }
}

// Seven digits do not keep every float, but the text of a value read back is the same text.
TEST(FloatText, TextIsStableOverRandomFloats) {
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const auto bits = static_cast<std::uint32_t>(random());
        float value = 0.0f;
        // Copying raw bits reaches NaNs, infinities and denormals, which a distribution over a
        // numeric range would miss.
        std::memcpy(&value, &bits, sizeof value);
        const std::string text = FloatText::Format(value);
        float back = 0.0f;
        ASSERT_TRUE(FloatText::TryParse(text, back)) << text;
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(back));
            continue;
        }
        EXPECT_EQ(FloatText::Format(back), text);
        // Infinity minus infinity is NaN and would fail the comparison. For 12345678 the text
        // reads back as 12345680: a difference of 2 against a limit of about 12.3.
        if (std::isfinite(value) && value != 0.0f) {
            EXPECT_LE(std::fabs(back - value), std::fabs(value) * 1e-6f) << text;
        }
    }
}

}  // namespace
}  // namespace doorzone
