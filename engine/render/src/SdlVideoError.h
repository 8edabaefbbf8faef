#pragma once

#include <engine/render/RenderError.h>

#include <SDL.h>

#include <string>

namespace engine::render::detail {

// SDL's last error, or a stand-in when it left none.
inline std::string SdlError() {
    const char* error = SDL_GetError();
    return error != nullptr && *error != '\0' ? error : "unknown reason";
}

// What the window layer throws when SDL's video does not start.
inline RenderError VideoStartError() {
    return RenderError("[Window] Cannot start the video system: " + SdlError());
}

}  // namespace engine::render::detail
