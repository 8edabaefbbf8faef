/*
 * Copies the shader text unchanged; source must be non-null and null-terminated.
 */
#include "ShaderSource.h"

namespace engine::render::gl {

std::string ShaderSource(const char* source) {
    return source;
}

}  // namespace engine::render::gl
