/*
 * Stores glyph coverage in a one-channel texture and refills it by whole rows; both functions act
 * on the bound GL_TEXTURE_2D.
 */
#include "GlyphAtlasTexture.h"

#include <cstddef>

namespace engine::render::gl {

void DefineGlyphAtlas(int size) {
    const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
}

void UploadGlyphRows(int size, int begin, int end, const std::uint8_t* coverage) {
    const std::size_t first = static_cast<std::size_t>(begin) * static_cast<std::size_t>(size);
    // Rows are packed bytes; the default alignment of 4 would misread sizes not divisible by 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, size, end - begin, GL_RED, GL_UNSIGNED_BYTE,
                    coverage + first);
}

}  // namespace engine::render::gl
