#pragma once

#include <string>

#include "GlApi.h"

namespace engine::render::gl {

class ProgramCache;

// A shader program, built when first used (or built): linked from the binary `cache` keeps for it if it
// has one, else compiled and linked from source and handed to `cache` to store. A software rasteriser
// spends milliseconds on each compile, and the first frame needs only one program. Uniform locations are
// looked up by name; cache them in the caller.
class GlProgram {
  public:
    // The sources must outlive the program (they are the constants of Shaders.h); so must `cache`, if any.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
              ProgramCache* cache = nullptr);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Builds it unless done; throws RenderError with the compiler's log when a stage fails.
    void Build();
    bool Built() const { return program_ != 0; }
    GLuint Handle() {
        Build();
        return program_;
    }
    GLint Uniform(const char* name) { return glGetUniformLocation(Handle(), name); }
    void Use() { glUseProgram(Handle()); }

  private:
    void Compile(GLuint program);

    const char* name_;
    const char* vertexSource_;
    const char* fragmentSource_;
    ProgramCache* cache_;
    GLuint program_ = 0;
};

}  // namespace engine::render::gl
