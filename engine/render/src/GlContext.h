#pragma once

#include <string>

namespace engine::render::detail {

// The GL the renderer is written for: OpenGL 3.3 core on the desktop, OpenGL ES 3.0 (WebGL2) in a
// browser. A variant per platform.
extern const char* const kGlRequirement;
// SDL's attributes for that context; call before SDL_GL_CreateContext.
void RequestGlContext();
// Empty when the current context meets the requirement, else what it offers instead.
std::string GlContextShortfall();
// Of `requested` samples per pixel, what the current context is worth drawing with, and why when fewer.
// A browser without a usable GPU draws WebGL on SwiftShader, a CPU rasteriser, where multisampling costs
// more than the rest of the frame: it draws one there.
int SamplesWorthDrawing(int requested, std::string& why);

}  // namespace engine::render::detail
