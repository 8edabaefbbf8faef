#include "gl/ShaderSource.h"

#include <string_view>

namespace engine::render::gl {

// GLSL 3.30 core and GLSL ES 3.00 share the language the shaders use; ES wants its version line and
// default precisions (highp: positions and fog span the whole street).
std::string ShaderSource(const char* source) {
    constexpr std::string_view kDesktop = "#version 330 core\n";
    constexpr std::string_view kEs =
        "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
    std::string_view text(source);
    if (text.substr(0, kDesktop.size()) == kDesktop) {
        text.remove_prefix(kDesktop.size());
    }
    return std::string(kEs).append(text);
}

}  // namespace engine::render::gl
