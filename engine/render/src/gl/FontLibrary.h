#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <engine/render/TextLayout.h>
#include <engine/render/UiDrawList.h>

typedef struct _TTF_Font TTF_Font;

namespace engine::render::gl {

// The DejaVu faces through SDL2_ttf, rasterised on demand into one glyph atlas. Metrics are answered in
// window units: fonts are opened at the font size times the pixel scale, so text stays sharp on high DPI.
class FontLibrary final : public FontMetrics {
  public:
    struct Glyph {
        // Place in the atlas, in atlas pixels; empty for blank glyphs such as spaces.
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        // Top-left of the bitmap relative to the pen position on the line's top edge, in frame pixels.
        int offsetX = 0;
        int offsetY = 0;
    };

    explicit FontLibrary(std::string directory);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when the font files cannot be opened; text is then measured with fixed metrics and not drawn.
    bool Available() const { return available_; }
    void SetPixelScale(float scale);
    float PixelScale() const { return scale_; }
    // Frame-pixel size the font is rasterised at for a font size in window units.
    int PixelSize(float fontSize) const;

    float Advance(char32_t codepoint, FontStyle style, float fontSize) const override;
    float Kerning(char32_t previous, char32_t codepoint, FontStyle style, float fontSize) const override;
    float LineHeight(FontStyle style, float fontSize) const override;
    float Ascent(FontStyle style, float fontSize) const override;

    // Rows [begin, end) of the atlas.
    struct RowRange {
        int begin = 0;
        int end = 0;
    };

    // The glyph's bitmap, rendered into the atlas when first asked for; null when the atlas is full
    // (it is emptied at the start of the next frame).
    const Glyph* GetGlyph(char32_t codepoint, FontStyle style, int pixelSize);
    // The atlas: AtlasSize() squared coverage bytes (drawn as white with this alpha), row by row, top row
    // first.
    const std::vector<std::uint8_t>& AtlasCoverage() const { return coverage_; }
    int AtlasSize() const;
    // The rows changed since the last call (after the atlas was emptied: the rows holding anything); empty
    // when none.
    RowRange TakeChangedRows();
    // Atlas coordinates of a white texel, so untextured rects can share the atlas with text in one batch.
    glm::vec2 WhiteUv() const;
    // Called once per frame before any glyph is asked for.
    void BeginFrame();
    // Lays out the text of `list` and rasterises its glyphs, so drawing it finds the faces open and the
    // glyphs in the atlas (drawing calls it first, and it can run ahead, on another thread say). Appends
    // the layouts, one per text command in order, to `layouts` when given; nothing when no font is open.
    void Prepare(const UiDrawList& list, std::vector<TextLayout>* layouts = nullptr);

  private:
    TTF_Font* Face(FontStyle style, int pixelSize) const;
    // The font file of `style`, read on first use; null when it cannot be read.
    const std::vector<unsigned char>* File(FontStyle style) const;
    void ResetAtlas();

    std::string directory_;
    bool ttfStarted_ = false;
    bool available_ = false;
    float scale_ = 1.0f;
    FixedFontMetrics fallback_;
    // Faces read from memory: read from the file, FreeType seeks and reads a few bytes at a time for every
    // glyph, and each size would open the file again.
    mutable std::map<int, std::vector<unsigned char>> files_;
    mutable std::map<std::pair<int, int>, TTF_Font*> faces_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::uint8_t> coverage_;
    int dirtyBegin_ = 0;
    int dirtyEnd_ = 0;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool atlasFull_ = false;
};

}  // namespace engine::render::gl
