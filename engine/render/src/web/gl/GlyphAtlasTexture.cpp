/*
 * Allocates a square glyph texture and refills bands of its rows, both on whatever texture is
 * bound to GL_TEXTURE_2D.
 */
#include "gl/GlyphAtlasTexture.h"

#include <cstddef>
#include <vector>

namespace engine::render::gl {

// Luminance-alpha texels (white, coverage) read as white with that alpha, as the desktop's swizzle does.
void DefineGlyphAtlas(int size) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, size, size, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                 nullptr);
}

// Replaces rows begin up to, not including, end; coverage is the whole atlas, so size 512 and
// begin 2 read from byte 1024.
void UploadGlyphRows(int size, int begin, int end, const std::uint8_t* coverage) {
    const std::size_t first = static_cast<std::size_t>(begin) * static_cast<std::size_t>(size);
    const std::size_t count = static_cast<std::size_t>(end - begin) * static_cast<std::size_t>(size);
    std::vector<std::uint8_t> texels(count * 2, 255);
    for (std::size_t i = 0; i < count; ++i) {
        texels[i * 2 + 1] = coverage[first + i];
    }
    // Rows are packed at size * 2 bytes, which the default alignment of 4 would misread for odd
    // sizes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, size, end - begin, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                    texels.data());
}

}  // namespace engine::render::gl
