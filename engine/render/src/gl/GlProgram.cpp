#include "GlProgram.h"

#include <vector>

#include <engine/render/RenderError.h>

namespace engine::render::gl {

namespace {

GLuint Compile(const char* name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw RenderError(std::string("[GlProgram] Shader '") + name + "' does not compile: " + log.data());
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource)
    : name_(name), vertexSource_(vertexSource), fragmentSource_(fragmentSource) {}

void GlProgram::Build() {
    if (program_ != 0) {
        return;
    }
    const GLuint vs = Compile(name_, GL_VERTEX_SHADER, vertexSource_);
    GLuint fs = 0;
    try {
        fs = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource_);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        glDeleteProgram(program);
        throw RenderError(std::string("[GlProgram] Shader '") + name_ + "' does not link: " + log.data());
    }
    program_ = program;
}

GlProgram::~GlProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

}  // namespace engine::render::gl
