#pragma once

#include <cstdint>

#include "GlApi.h"

namespace engine::render::gl {

// The glyph atlas on the GPU: one coverage value per texel, sampled as white with that alpha. A variant
// per platform: an R8 texture with a swizzle on the desktop; luminance-alpha in WebGL2, which has no
// swizzles.
// Allocates the bound texture as a `size`×`size` atlas.
void DefineGlyphAtlas(int size);
// Uploads rows [begin, end) of the atlas's coverage (`size` bytes a row) into the bound texture.
void UploadGlyphRows(int size, int begin, int end, const std::uint8_t* coverage);

}  // namespace engine::render::gl
