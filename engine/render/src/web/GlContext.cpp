#include "GlContext.h"

#include <SDL.h>

#include <emscripten.h>

namespace engine::render::detail {

const char* const kGlRequirement = "WebGL2";

// OpenGL ES 3.0 is what emscripten hands out as a WebGL2 context; the browser refuses it where WebGL2 is
// missing, so a context that exists is enough. The canvas has alpha: WebGL2 resolves a multisampled frame
// into it by a blit only between identical formats (RGBA8).
void RequestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

std::string GlContextShortfall() {
    return {};
}

// clang-format off
int SamplesWorthDrawing(int requested, std::string& why) {
    // The unmasked renderer names the rasteriser ("ANGLE (Google, Vulkan ... (SwiftShader Device ...").
    const bool software = EM_ASM_INT({
        const info = GLctx.getExtension("WEBGL_debug_renderer_info");
        return info && /SwiftShader/.test(String(GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL))) ? 1 : 0;
    }) != 0;
    if (requested > 1 && software) {
        why = "the browser draws on SwiftShader, a CPU rasteriser";
        return 1;
    }
    return requested;
}
// clang-format on

}  // namespace engine::render::detail
