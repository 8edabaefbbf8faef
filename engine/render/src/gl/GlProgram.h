#pragma once

#include <string>

#include <epoxy/gl.h>

namespace engine::render::gl {

// A linked shader program; uniform locations are looked up by name once and cached by the caller.
class GlProgram {
  public:
    // Throws RenderError with the compiler's log when a stage fails.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Handle() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void Use() const { glUseProgram(program_); }

  private:
    GLuint program_ = 0;
};

}  // namespace engine::render::gl
