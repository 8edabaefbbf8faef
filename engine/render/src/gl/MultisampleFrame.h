#pragma once

#include <glm/vec2.hpp>

#include "GlApi.h"

namespace engine::render::gl {

class GlProgram;

// The multisampled frame's storage and its resolve; a variant per platform. On the desktop: multisample
// textures averaged by the resolve program (a resolving blit compiles a fresh shader on a software
// rasteriser at every start). WebGL2 cannot sample a multisample texture: renderbuffers resolved by a blit.
// Makes `samples`-sample storage of `format` and attaches it to the bound frame buffer at `attachment`.
GLuint NewMultisampleAttachment(GLenum attachment, GLenum format, int samples, glm::ivec2 size);
void DeleteMultisampleAttachment(GLuint& name);
// Resolves the colour of `drawFbo` (`color`, `samples` samples, `size`) into the bound draw frame buffer.
// `resolve` and `emptyVao` are the desktop's resolve program and the vertex array it draws with.
void ResolveFrame(GLuint drawFbo, GLuint color, int samples, glm::ivec2 size, GlProgram& resolve,
                  GLuint emptyVao);
// Builds what ResolveFrame draws with, ahead of the first multisampled frame.
void PrepareResolve(GlProgram& resolve);

}  // namespace engine::render::gl
