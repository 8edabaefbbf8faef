/*
 * Holds SDL's video subsystem for the object's lifetime, pointing an unset XCOMPOSEFILE at an
 * empty file during startup only.
 */
#include <engine/render/VideoSystem.h>

#include "SdlVideoError.h"

#include <SDL.h>

#include <cstdlib>

namespace engine::render {

VideoSystem::VideoSystem() {
    constexpr const char* kComposeFile = "XCOMPOSEFILE";
    const bool skipCompose = std::getenv(kComposeFile) == nullptr;
    if (skipCompose) {
        setenv(kComposeFile, "/dev/null", 0);
    }
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Undone before the error check so that a failed start also leaves the environment as it was.
    if (skipCompose) {
        unsetenv(kComposeFile);
    }
    if (started != 0) {
        throw detail::VideoStartError();
    }
}

VideoSystem::~VideoSystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine::render
