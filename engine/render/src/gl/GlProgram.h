#pragma once

#include <string>

#include <epoxy/gl.h>

namespace engine::render::gl {

// A shader program, compiled and linked when first used (or built): a software rasteriser spends
// milliseconds on each, and the first frame needs only a few programs. Uniform locations are looked up by
// name; cache them in the caller.
class GlProgram {
  public:
    // The sources must outlive the program (they are the constants of Shaders.h).
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links it unless done; throws RenderError with the compiler's log when a stage fails.
    void Build();
    bool Built() const { return program_ != 0; }
    GLuint Handle() {
        Build();
        return program_;
    }
    GLint Uniform(const char* name) { return glGetUniformLocation(Handle(), name); }
    void Use() { glUseProgram(Handle()); }

  private:
    const char* name_;
    const char* vertexSource_;
    const char* fragmentSource_;
    GLuint program_ = 0;
};

}  // namespace engine::render::gl
