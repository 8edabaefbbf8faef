/*
 * Breaks UTF-8 text into measured lines and places them in a rectangle. LayoutText splits the text
 * at newlines and passes each paragraph to WrapParagraph, which decodes it character by character,
 * adds up advances and kerning, and emits lines through LineBuilder. Lines are stored as byte
 * ranges into the caller's text, so they are only meaningful together with that text. LineOrigin
 * later uses the finished sizes to align a line.
 */
#include <engine/render/TextLayout.h>

#include <algorithm>

namespace engine::render {

// Each character is half the font size wide whatever its code or style, so layouts come out the
// same without a real font: at size 20, ten characters without kerning measure 100.
float FixedFontMetrics::Advance(char32_t, FontStyle, float fontSize) const {
    return fontSize * 0.5f;
}

float FixedFontMetrics::LineHeight(FontStyle, float fontSize) const {
    return fontSize * 1.17f;
}

float FixedFontMetrics::Ascent(FontStyle, float fontSize) const {
    return fontSize * 0.93f;
}

// Reads one code point at pos, which must be below text.size(), and moves pos past it. Malformed
// input yields U+FFFD and advances a single byte, so loops over the text always progress and a
// valid character after a broken one is not swallowed.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07u;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + static_cast<std::size_t>(length) > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + static_cast<std::size_t>(i));
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and then
        // 0x20AC, the euro sign.
        cp = (cp << 6) | (c & 0x3Fu);
    }
    pos += static_cast<std::size_t>(length);
    return cp;
}

namespace {

struct LineBuilder {
    const FontMetrics& metrics;
    const TextStyle& style;
    std::vector<TextLine>& lines;

    void Emit(std::string_view text, std::size_t begin, std::size_t end) {
        // Spaces left at a break take no room.
        while (end > begin && text[end - 1] == ' ') {
            --end;
        }
        lines.push_back({begin, end, Measure(text, begin, end)});
    }

    float Measure(std::string_view text, std::size_t begin, std::size_t end) const {
        float width = 0.0f;
        char32_t previous = 0;
        for (std::size_t pos = begin; pos < end;) {
            const char32_t cp = DecodeUtf8(text, pos);
            // Kerning needs a pair, so the first character of a line gets none, matching the reset
            // of previous after a wrap.
            if (previous != 0) {
                width += metrics.Kerning(previous, cp, style.fontStyle, style.fontSize);
            }
            width += metrics.Advance(cp, style.fontStyle, style.fontSize);
            previous = cp;
        }
        return width;
    }
};

void WrapParagraph(LineBuilder& builder, std::string_view text, std::size_t begin, std::size_t end,
                   float maxWidth) {
    std::size_t lineStart = begin;
    std::size_t lastBreak = std::string_view::npos;  // end of the last word that fits, before its space
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t pos = begin; pos < end;) {
        const std::size_t charStart = pos;
        const char32_t cp = DecodeUtf8(text, pos);
        if (cp == ' ') {
            // Overwritten at each space, so a break falls at the latest one. With several spaces
            // in a row this is the last of them, and Emit trims the others.
            lastBreak = charStart;
        }
        float advance = builder.metrics.Advance(cp, builder.style.fontStyle, builder.style.fontSize);
        if (previous != 0) {
            advance += builder.metrics.Kerning(previous, cp, builder.style.fontStyle, builder.style.fontSize);
        }
        // Spaces never force a break; they may hang past the limit and are trimmed. Requiring
        // charStart > lineStart puts at least one character on a line, so even a limit of 0
        // terminates. With advances of 10, no kerning and a limit of 30, "ab cd" overflows at c
        // and becomes "ab" and "cd".
        if (cp != ' ' && width + advance > maxWidth && charStart > lineStart) {
            std::size_t next = charStart;
            // The second test rejects a break at the line's very first byte, which would emit an
            // empty line; the word is then split before the current character instead.
            if (lastBreak != std::string_view::npos && lastBreak > lineStart) {
                builder.Emit(text, lineStart, lastBreak);
                next = lastBreak;
            } else {
                builder.Emit(text, lineStart, charStart);
            }
            while (next < end && text[next] == ' ') {
                ++next;
            }
            lineStart = next;
            lastBreak = std::string_view::npos;
            // Scanning resumes at the new line's start, so characters already measured after the
            // break are measured again for the new line.
            pos = next;
            width = 0.0f;
            previous = 0;
            continue;
        }
        width += advance;
        previous = cp;
    }
    // Runs for an empty paragraph too, so blank lines keep their place as zero-width entries.
    builder.Emit(text, lineStart, end);
}

}  // namespace

TextLayout LayoutText(const FontMetrics& metrics, std::string_view text, const TextStyle& style,
                      float maxWidth) {
    TextLayout layout;
    layout.lineHeight = metrics.LineHeight(style.fontStyle, style.fontSize) * style.lineSpacing;
    layout.ascent = metrics.Ascent(style.fontStyle, style.fontSize);
    LineBuilder builder{metrics, style, layout.lines};
    const float limit = style.wrap ? std::max(0.0f, maxWidth) : std::numeric_limits<float>::infinity();
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = text.find('\n', begin);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        WrapParagraph(builder, text, begin, end, limit);
        if (newline == std::string_view::npos) {
            break;
        }
        begin = newline + 1;
    }
    for (const TextLine& line : layout.lines) {
        layout.width = std::max(layout.width, line.width);
    }
    const float fontLine = metrics.LineHeight(style.fontStyle, style.fontSize);
    // At least one line exists even for empty text, so size() - 1 cannot wrap around. Extra
    // spacing counts only between lines: three lines of 20 with spacing 1.5 take 30 * 2 + 20 = 80.
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size() - 1) + fontLine;
    return layout;
}

glm::vec2 TextLayout::LineOrigin(std::size_t index, const Rect& rect, TextAlignment alignment) const {
    // The alignment value is read as a cell of a three-column grid, row by row: 5 gives column 2
    // and row 1, meaning right-aligned and vertically centred.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float lineWidth = index < lines.size() ? lines[index].width : 0.0f;
    const float x = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.width - lineWidth) * 0.5f
                                  : rect.Right() - lineWidth;
    const float top = row == 0   ? rect.y
                      : row == 1 ? rect.y + (rect.height - height) * 0.5f
                                 : rect.Bottom() - height;
    return {x, top + lineHeight * static_cast<float>(index)};
}

}  // namespace engine::render
