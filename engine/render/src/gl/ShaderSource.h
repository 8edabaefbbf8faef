#pragma once

#include <string>

namespace engine::render::gl {

// The shaders are written in GLSL 3.30 core ("#version 330 core" first); this turns one into the GLSL of
// the platform's GL. A variant per platform: as written on the desktop; GLSL ES 3.00 with default
// precisions for WebGL2.
std::string ShaderSource(const char* source);

}  // namespace engine::render::gl
