#include <engine/render/VideoSystem.h>

#include <engine/render/RenderError.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace engine::render {

VideoSystem::VideoSystem() {
    constexpr const char* kComposeFile = "XCOMPOSEFILE";
    const bool skipCompose = std::getenv(kComposeFile) == nullptr;
    if (skipCompose) {
        setenv(kComposeFile, "/dev/null", 0);
    }
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (skipCompose) {
        unsetenv(kComposeFile);
    }
    if (started != 0) {
        const char* error = SDL_GetError();
        throw RenderError(std::string("[Window] Cannot start the video system: ") +
                          (error != nullptr && *error != '\0' ? error : "unknown reason"));
    }
}

VideoSystem::~VideoSystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine::render
