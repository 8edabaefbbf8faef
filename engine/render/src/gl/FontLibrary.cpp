/*
 * Measures text and rasterises glyphs through SDL_ttf, packing the coverage of the glyphs into one
 * square atlas. Measuring and rasterising share the open faces, which are made on demand from font
 * bytes kept in memory. Glyphs are placed on shelves, left to right and then downwards, and the
 * rows they touch are gathered until TakeChangedRows hands them over. A full atlas only raises a
 * flag that BeginFrame acts on, so places handed out during a frame stay valid until the next one
 * begins. Without usable fonts, measuring falls back to fixed metrics and no glyph is returned.
 */
#include "FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include <SDL.h>
#include <SDL_ttf.h>
#include <engine/core/Log.h>

namespace engine::render::gl {

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kPadding = 1;
// Corner block of white texels.
constexpr int kWhiteSize = 4;
// Many sizes at once (a size tween, say) would keep opening faces; past this many they are all reopened.
constexpr std::size_t kMaxFaces = 48;

const char* FileName(FontStyle style) {
    return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

// The code point fills the low 32 bits, the style the two bits above them and the pixel size the
// rest, so a style value of 4 or more would run into the size.
std::uint64_t GlyphKey(char32_t cp, FontStyle style, int pixelSize) {
    return (static_cast<std::uint64_t>(pixelSize) << 34) | (static_cast<std::uint64_t>(style) << 32) | cp;
}

}  // namespace

FontLibrary::FontLibrary(std::string directory) : directory_(std::move(directory)) {
    // Comes before SDL_ttf is started, so that the white block exists for untextured rects even
    // when the constructor returns early.
    ResetAtlas();
    if (TTF_Init() != 0) {
        core::Log().error("[FontLibrary] Cannot start SDL_ttf: {}; text will not be drawn", TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    available_ = true;
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        // Opening both styles at one size is the test for usable fonts; one missing style turns
        // text off for both. The faces opened here stay in faces_.
        if (Face(style, 16) == nullptr) {
            available_ = false;
        }
    }
    if (!available_) {
        core::Log().error(
            "[FontLibrary] Fonts missing in '{}' (install fonts-dejavu-core); text will not be drawn",
            directory_);
    }
}

FontLibrary::~FontLibrary() {
    // The faces go before TTF_Quit, and while files_ still holds the bytes they read from.
    for (auto& [key, face] : faces_) {
        TTF_CloseFont(face);
    }
    faces_.clear();
    // Kept apart from available_, because a library that started must be shut down even when its
    // fonts were missing.
    if (ttfStarted_) {
        TTF_Quit();
    }
}

// Zero, negative and NaN scales become 1, since the metrics divide by scale_. Glyphs in the atlas
// need no clearing, as their keys hold the pixel size.
void FontLibrary::SetPixelScale(float scale) {
    scale_ = scale > 0.0f ? scale : 1.0f;
}

// A font size of 13 at scale 1.25 gives 16.25 and so 16 pixels; tiny sizes are held at 1.
int FontLibrary::PixelSize(float fontSize) const {
    return std::max(1, static_cast<int>(std::lround(fontSize * scale_)));
}

// The returned face belongs to faces_ and is good only until a later call has to open another one
// with the table full, so callers fetch it anew instead of keeping it.
TTF_Font* FontLibrary::Face(FontStyle style, int pixelSize) const {
    const auto key = std::make_pair(static_cast<int>(style), pixelSize);
    if (auto it = faces_.find(key); it != faces_.end()) {
        return it->second;
    }
    if (faces_.size() >= kMaxFaces) {
        for (auto& [k, face] : faces_) {
            TTF_CloseFont(face);
        }
        faces_.clear();
    }
    const std::vector<unsigned char>* file = File(style);
    if (file == nullptr) {
        return nullptr;
    }
    // The stream reads straight from the vector without copying it, so the entry in files_ must
    // stay unchanged while the face is open. The argument 1 lets SDL_ttf close the stream, also
    // when opening fails.
    TTF_Font* face =
        TTF_OpenFontRW(SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), 1, pixelSize);
    if (face == nullptr) {
        core::Log().error("[FontLibrary] Cannot open font '{}': {}", directory_ + "/" + FileName(style),
                          TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    faces_.emplace(key, face);
    return face;
}

// A failed read is not remembered, so the next request for the style tries the disk again.
// Pointers to stored entries stay good because std::map does not move its elements.
const std::vector<unsigned char>* FontLibrary::File(FontStyle style) const {
    const int key = static_cast<int>(style);
    if (auto it = files_.find(key); it != files_.end()) {
        return &it->second;
    }
    const std::string path = directory_ + "/" + FileName(style);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so tellg gives the size; its failure value of -1 is raised
    // to 0 and ends in the error branch below.
    std::vector<unsigned char> bytes(in ? static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg()))
                                        : 0);
    in.seekg(0);
    if (bytes.empty() ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        core::Log().error("[FontLibrary] Cannot open font '{}': the file cannot be read", path);
        return nullptr;
    }
    return &files_.emplace(key, std::move(bytes)).first->second;
}

float FontLibrary::Advance(char32_t codepoint, FontStyle style, float fontSize) const {
    TTF_Font* face = available_ ? Face(style, PixelSize(fontSize)) : nullptr;
    if (face == nullptr) {
        return fallback_.Advance(codepoint, style, fontSize);
    }
    int advance = 0;
    // The replacement character is measured here just as GetGlyph draws it, so that layout and
    // drawing agree on characters whose metrics fail.
    if (TTF_GlyphMetrics32(face, codepoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
        TTF_GlyphMetrics32(face, 0xFFFD, nullptr, nullptr, nullptr, nullptr, &advance);
    }
    return static_cast<float>(advance) / scale_;
}

float FontLibrary::Kerning(char32_t previous, char32_t codepoint, FontStyle style, float fontSize) const {
    TTF_Font* face = available_ ? Face(style, PixelSize(fontSize)) : nullptr;
    if (face == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, previous, codepoint)) / scale_;
}

float FontLibrary::LineHeight(FontStyle style, float fontSize) const {
    TTF_Font* face = available_ ? Face(style, PixelSize(fontSize)) : nullptr;
    return face == nullptr ? fallback_.LineHeight(style, fontSize)
                           : static_cast<float>(TTF_FontLineSkip(face)) / scale_;
}

float FontLibrary::Ascent(FontStyle style, float fontSize) const {
    TTF_Font* face = available_ ? Face(style, PixelSize(fontSize)) : nullptr;
    return face == nullptr ? fallback_.Ascent(style, fontSize)
                           : static_cast<float>(TTF_FontAscent(face)) / scale_;
}

// Emptying the atlas invalidates the Glyph pointers given out before, which is why it waits for
// this point.
void FontLibrary::BeginFrame() {
    if (atlasFull_) {
        ResetAtlas();
    }
}

void FontLibrary::Prepare(const UiDrawList& list, std::vector<TextLayout>* layouts) {
    if (!available_) {
        return;
    }
    for (const UiCommand& command : list.Commands()) {
        const auto* text = std::get_if<UiTextCommand>(&command);
        if (text == nullptr) {
            continue;
        }
        TextLayout layout = engine::render::LayoutText(*this, text->text, text->style, text->rect.width);
        if (layouts != nullptr) {
            layouts->push_back(std::move(layout));
        }
        const int pixelSize = PixelSize(text->style.fontSize);
        // DecodeUtf8 moves pos past the character it reads, so the loop has no step of its own. A
        // null from GetGlyph is ignored here; the glyph can be asked for again later.
        for (std::size_t pos = 0; pos < text->text.size();) {
            const char32_t cp = DecodeUtf8(text->text, pos);
            if (cp != '\n') {
                GetGlyph(cp, text->style.fontStyle, pixelSize);
            }
        }
    }
}

void FontLibrary::ResetAtlas() {
    glyphs_.clear();
    coverage_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    for (int y = 0; y < kWhiteSize; ++y) {
        std::fill_n(coverage_.begin() + static_cast<std::ptrdiff_t>(y) * kAtlasSize, kWhiteSize,
                    std::uint8_t{255});
    }
    dirtyBegin_ = 0;
    dirtyEnd_ = kWhiteSize;
    // The first shelf starts at x = 5, right of the white block and its padding, and is at least
    // as tall as the block.
    shelfX_ = kWhiteSize + kPadding;
    shelfY_ = 0;
    shelfHeight_ = kWhiteSize;
    atlasFull_ = false;
}

int FontLibrary::AtlasSize() const {
    return kAtlasSize;
}

FontLibrary::RowRange FontLibrary::TakeChangedRows() {
    const RowRange changed{dirtyBegin_, dirtyEnd_};
    // Equal bounds mean that nothing has changed; GetGlyph tests for this before it widens the
    // range.
    dirtyBegin_ = dirtyEnd_ = 0;
    return changed;
}

// The point lies 2 texels in from both edges, where the four surrounding texels are all white, so
// linear filtering also yields pure white.
glm::vec2 FontLibrary::WhiteUv() const {
    const float centre = static_cast<float>(kWhiteSize) * 0.5f / static_cast<float>(kAtlasSize);
    return {centre, centre};
}

// The key is made before a replacement character is chosen, so a character without metrics gets an
// entry of its own and is not tried again. Returned pointers survive later insertions, but not
// ResetAtlas.
const FontLibrary::Glyph* FontLibrary::GetGlyph(char32_t codepoint, FontStyle style, int pixelSize) {
    const std::uint64_t key = GlyphKey(codepoint, style, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return &it->second;
    }
    TTF_Font* face = available_ ? Face(style, pixelSize) : nullptr;
    if (face == nullptr) {
        return nullptr;
    }
    Glyph glyph;
    int minX = 0;
    if (TTF_GlyphMetrics32(face, codepoint, &minX, nullptr, nullptr, nullptr, nullptr) != 0) {
        codepoint = 0xFFFD;
        TTF_GlyphMetrics32(face, codepoint, &minX, nullptr, nullptr, nullptr, nullptr);
    }
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
    // The fixed byte order puts alpha in byte 3 of each pixel on any machine, which the loops
    // below rely on.
    SDL_Surface* surface =
        rendered != nullptr ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (surface != nullptr) {
        // Keep only the covered pixels so the atlas holds many glyphs.
        int x0 = surface->w;
        int y0 = surface->h;
        int x1 = -1;
        int y1 = -1;
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                if (pixels[y * surface->pitch + x * 4 + 3] != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        // With no covered pixel x1 is still -1, and the glyph is stored with zero size and takes
        // no atlas space.
        if (x1 >= x0) {
            const int w = x1 - x0 + 1;
            const int h = y1 - y0 + 1;
            // A glyph 24 wide at x = 1000 needs 1025 columns with its padding, so it opens a new
            // shelf below the tallest glyph of the current one.
            if (shelfX_ + w + kPadding > kAtlasSize) {
                shelfX_ = 0;
                shelfY_ += shelfHeight_ + kPadding;
                shelfHeight_ = 0;
            }
            if (shelfY_ + h + kPadding > kAtlasSize) {
                // The glyph is not stored, so it is rasterised again once the atlas has been
                // emptied. Until then a shorter glyph may still find room.
                atlasFull_ = true;
                SDL_FreeSurface(surface);
                return nullptr;
            }
            for (int y = 0; y < h; ++y) {
                std::uint8_t* out = &coverage_[static_cast<std::size_t>(shelfY_ + y) * kAtlasSize +
                                               static_cast<std::size_t>(shelfX_)];
                for (int x = 0; x < w; ++x) {
                    out[x] = pixels[(y0 + y) * surface->pitch + (x0 + x) * 4 + 3];
                }
            }
            if (dirtyBegin_ == dirtyEnd_) {
                dirtyBegin_ = shelfY_;
                dirtyEnd_ = shelfY_ + h;
            } else {
                dirtyBegin_ = std::min(dirtyBegin_, shelfY_);
                dirtyEnd_ = std::max(dirtyEnd_, shelfY_ + h);
            }
            // The surface starts at the pen, or at minX when the glyph reaches left of it; x0 then
            // adds the columns trimmed away. With minX = -2 and x0 = 0 the offset is -2, with minX
            // = 3 and x0 = 3 it is 3.
            glyph = Glyph{shelfX_, shelfY_, w, h, std::min(0, minX) + x0, y0};
            shelfX_ += w + kPadding;
            shelfHeight_ = std::max(shelfHeight_, h);
        }
        SDL_FreeSurface(surface);
    }
    return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine::render::gl
