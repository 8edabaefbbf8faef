/*
 * Asks SDL for a forward-compatible OpenGL 3.3 core context, then checks what the current one
 * offers; multisampling requests pass unchanged.
 */
#include "GlContext.h"

#include <SDL.h>

#include "GlApi.h"

namespace engine::render::detail {

const char* const kGlRequirement = "OpenGL 3.3 core";

void RequestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
}

std::string GlContextShortfall() {
    // epoxy packs the version as major times ten plus minor, so 3.3 reads 33.
    const int version = epoxy_gl_version();
    return version >= 33 ? std::string() : "the driver offers only OpenGL " + std::to_string(version);
}

int SamplesWorthDrawing(int requested, std::string&) {
    return requested;
}

}  // namespace engine::render::detail
