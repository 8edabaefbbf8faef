#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <engine/render/Rect.h>

namespace engine::render {

enum class FontStyle { Regular, Bold };

// Where text sits inside its rect, as rows (upper, middle, lower) and columns (left, center, right).
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    // Height of the font in window units.
    float fontSize = 24.0f;
    FontStyle fontStyle = FontStyle::Regular;
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Wrap at word boundaries to the rect's width; otherwise lines only break at '\n' and may overflow.
    bool wrap = true;
    // Multiplies the font's line height between lines.
    float lineSpacing = 1.0f;
};

// Sizes of glyphs, in window units, for a font size. Implemented by the real fonts and by the fixed
// metrics of headless runs.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    virtual float Advance(char32_t codepoint, FontStyle style, float fontSize) const = 0;
    virtual float Kerning(char32_t previous, char32_t codepoint, FontStyle style, float fontSize) const = 0;
    // Distance between baselines of consecutive lines at line spacing 1.
    virtual float LineHeight(FontStyle style, float fontSize) const = 0;
    // Distance from the top of a line to its baseline.
    virtual float Ascent(FontStyle style, float fontSize) const = 0;
};

// Deterministic metrics that need no font file: every glyph advances half the font size. Headless layout
// uses these so tests give the same numbers on every machine.
class FixedFontMetrics final : public FontMetrics {
  public:
    float Advance(char32_t codepoint, FontStyle style, float fontSize) const override;
    float Kerning(char32_t, char32_t, FontStyle, float) const override { return 0.0f; }
    float LineHeight(FontStyle style, float fontSize) const override;
    float Ascent(FontStyle style, float fontSize) const override;
};

struct TextLine {
    // Byte range of the line in the laid-out text, trailing spaces and the line break excluded.
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
};

struct TextLayout {
    std::vector<TextLine> lines;
    // Width of the widest line and height of all lines.
    float width = 0.0f;
    float height = 0.0f;
    float lineHeight = 0.0f;
    float ascent = 0.0f;

    // Top-left corner of line `index` when the text is aligned inside `rect`.
    glm::vec2 LineOrigin(std::size_t index, const Rect& rect, TextAlignment alignment) const;
};

// Decodes one UTF-8 code point at `pos` and advances it; malformed bytes read as U+FFFD one byte at a time.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

// Breaks `text` into lines at '\n' and, when the style wraps, at spaces so no line is wider than
// `maxWidth` (a single word wider than that is broken between characters). An empty text has one empty line.
TextLayout LayoutText(const FontMetrics& metrics, std::string_view text, const TextStyle& style,
                      float maxWidth = std::numeric_limits<float>::infinity());

}  // namespace engine::render
