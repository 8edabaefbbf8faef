/*
 * Checks how text is split into lines, measured and placed, and how UTF-8 is decoded. LayoutText
 * turns a string and a style into lines stored as byte ranges of that string, and LineOrigin then
 * places a line in a rectangle. FixedFontMetrics gives every glyph the same width, so the expected
 * numbers can be worked out by hand.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/render/TextLayout.h>

using namespace engine::render;

namespace {

// Needs the very string that was laid out, because the lines hold only offsets into it.
std::vector<std::string> Lines(const std::string& text, const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines) {
        out.push_back(text.substr(line.begin, line.end - line.begin));
    }
    return out;
}

}  // namespace

// Font size 20 with fixed metrics: every glyph is 10 wide, lines are 23.4 apart.
TEST(TextLayoutTest, WrapsAtWordsBreaksLongWordsAndHonoursNewlines) {
    struct Case {
        std::string text;
        float maxWidth;
        bool wrap;
        std::vector<std::string> lines;
    };
    // A line may fill the width exactly: "hello world" is 11 glyphs or 110 wide, so it stays whole
    // at 110 and breaks at 100. Spaces at a break belong to neither line, and empty text still
    // yields one empty line.
    const std::vector<Case> cases = {
        {"", 100, true, {""}},
        {"hello", 100, true, {"hello"}},
        {"hello world", 100, true, {"hello", "world"}},
        {"hello world", 110, true, {"hello world"}},
        {"a b c d", 30, true, {"a b", "c d"}},
        {"abcdefghij", 40, true, {"abcd", "efgh", "ij"}},
        {"one\ntwo three", 1000, true, {"one", "two three"}},
        {"one\n\ntwo", 1000, true, {"one", "", "two"}},
        {"hello world", 20, false, {"hello world"}},
        {"first   second", 60, true, {"first", "second"}},
        {"x", 0, true, {"x"}},
    };
    FixedFontMetrics metrics;
    TextStyle style;
    style.fontSize = 20.0f;
    for (const Case& c : cases) {
        style.wrap = c.wrap;
        const TextLayout layout = LayoutText(metrics, c.text, style, c.maxWidth);
        EXPECT_EQ(Lines(c.text, layout), c.lines) << "'" << c.text << "' in " << c.maxWidth;
        for (const TextLine& line : layout.lines) {
            // A single glyph is exempt, since it is placed even when it is wider than the limit,
            // as with "x" in width 0.
            if (c.wrap && line.end - line.begin > 1) {
                EXPECT_LE(line.width, c.maxWidth) << c.text;
            }
        }
    }
}

TEST(TextLayoutTest, SizeCountsWidestLineAndEveryLine) {
    FixedFontMetrics metrics;
    TextStyle style;
    style.fontSize = 20.0f;
    style.lineSpacing = 1.5f;
    const TextLayout layout = LayoutText(metrics, "ab\nabcd  \nabc", style);
    EXPECT_FLOAT_EQ(layout.width, 40.0f) << "trailing spaces take no room";
    // Line spacing stretches the two steps between lines but not the last line: 70.2 + 23.4 =
    // 93.6.
    EXPECT_FLOAT_EQ(layout.height, 23.4f * 1.5f * 2.0f + 23.4f);
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheRect) {
    FixedFontMetrics metrics;
    TextStyle style;
    style.fontSize = 20.0f;
    const TextLayout layout = LayoutText(metrics, "abcd\nab", style);  // 40 and 20 wide, 46.8 + ... high
    const Rect rect{100, 200, 100, 100};
    const float h = layout.height;
    struct Case {
        TextAlignment alignment;
        glm::vec2 firstLine;
        float secondX;
    };
    // Each line is aligned by its own width: 60 units are free beside the first and 80 beside the
    // second, so centring moves them by 30 and 40. Vertically the block moves as a whole, by the
    // free height 100 - h.
    const std::vector<Case> cases = {
        {TextAlignment::UpperLeft, {100, 200}, 100},
        {TextAlignment::UpperCenter, {130, 200}, 140},
        {TextAlignment::UpperRight, {160, 200}, 180},
        {TextAlignment::MiddleCenter, {130, 200 + (100 - h) / 2}, 140},
        {TextAlignment::LowerRight, {160, 300 - h}, 180},
    };
    for (const Case& c : cases) {
        const glm::vec2 first = layout.LineOrigin(0, rect, c.alignment);
        const glm::vec2 second = layout.LineOrigin(1, rect, c.alignment);
        EXPECT_FLOAT_EQ(first.x, c.firstLine.x) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(first.y, c.firstLine.y) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(second.x, c.secondX) << static_cast<int>(c.alignment);
        EXPECT_NEAR(second.y - first.y, layout.lineHeight, 1e-3f);
    }
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesMalformedBytes) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xE2\x82";
    std::vector<char32_t> decoded;
    // DecodeUtf8 advances pos itself, so it must consume at least one byte even on bad input or
    // this loop would not end. The stray byte and the two bytes of the cut-off sequence each give
    // their own U+FFFD.
    for (std::size_t pos = 0; pos < text.size();) {
        decoded.push_back(DecodeUtf8(text, pos));
    }
    EXPECT_EQ(decoded,
              (std::vector<char32_t>{U'a', U'\u00E9', U'\u20AC', U'\U0001F600', 0xFFFD, 0xFFFD, 0xFFFD}));
    // A multi-byte letter counts as one glyph when measuring.
    FixedFontMetrics metrics;
    TextStyle style;
    style.fontSize = 20.0f;
    // Five bytes but three glyphs, so 30 and not 50.
    EXPECT_FLOAT_EQ(LayoutText(metrics, "\xC3\xA9t\xC3\xA9", style).width, 30.0f);
}
