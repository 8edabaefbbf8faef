#include "GlContext.h"

#include <SDL.h>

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

}  // namespace engine::render::detail
