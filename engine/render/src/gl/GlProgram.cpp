/*
 * Builds a shader program on first need, from the cached binary if the cache can supply one and
 * from source otherwise. Build owns the new program object until it succeeds and only then stores
 * it in program_; Compile makes both stages, links them and offers the result to the cache.
 * Failures throw RenderError with the driver's log, after the GL objects made so far are released.
 */
#include "GlProgram.h"

#include <string>
#include <vector>

#include <engine/render/RenderError.h>

#include "ProgramCache.h"
#include "ShaderSource.h"

namespace engine::render::gl {

namespace {

GLuint CompileStage(const char* name, GLenum stage, const char* written) {
    const std::string text = ShaderSource(written);
    const char* source = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra byte keeps the log a terminated string even when the driver reports a length
        // of 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw RenderError(std::string("[GlProgram] Shader '") + name + "' does not compile: " + log.data());
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                     ProgramCache* cache)
    : name_(name), vertexSource_(vertexSource), fragmentSource_(fragmentSource), cache_(cache) {}

void GlProgram::Build() {
    if (program_ != 0) {
        return;
    }
    GLuint program = glCreateProgram();
    // The cache is tried first; a hit leaves the program linked and skips the compiler altogether.
    if (cache_ == nullptr || !cache_->Load(program, name_, vertexSource_, fragmentSource_)) {
        // A program whose binary was refused is built afresh.
        if (cache_ != nullptr) {
            glDeleteProgram(program);
            program = glCreateProgram();
        }
        try {
            Compile(program);
        } catch (...) {
            glDeleteProgram(program);
            throw;
        }
    }
    // Set only on success, so after a throw Built() stays false, Build can be tried again and the
    // destructor does not delete the program twice.
    program_ = program;
}

void GlProgram::Compile(GLuint program) {
    const GLuint vs = CompileStage(name_, GL_VERTEX_SHADER, vertexSource_);
    GLuint fs = 0;
    try {
        fs = CompileStage(name_, GL_FRAGMENT_SHADER, fragmentSource_);
    } catch (...) {
        // The vertex stage is not attached to anything yet, so nothing else would free it.
        glDeleteShader(vs);
        throw;
    }
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    if (cache_ != nullptr) {
        // The hint to keep a retrievable binary takes effect at the next link, so it has to
        // precede glLinkProgram.
        cache_->PrepareForStore(program);
    }
    glLinkProgram(program);
    // A shader still attached is only marked for deletion; detaching lets the deletes below free
    // it now. The linked program no longer needs it.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        throw RenderError(std::string("[GlProgram] Shader '") + name_ + "' does not link: " + log.data());
    }
    if (cache_ != nullptr) {
        cache_->Store(program, name_, vertexSource_, fragmentSource_);
    }
}

GlProgram::~GlProgram() {
    // A program that was never built makes no GL call here.
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

}  // namespace engine::render::gl
