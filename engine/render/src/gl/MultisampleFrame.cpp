/*
 * Makes the multisample textures of a frame and averages their samples with a full-frame draw. The
 * resolve leaves its viewport and disabled states in place, so later drawing must set its own.
 */
#include "MultisampleFrame.h"

#include "GlProgram.h"

namespace engine::render::gl {

GLuint NewMultisampleAttachment(GLenum attachment, GLenum format, int samples, glm::ivec2 size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
    // GL_TRUE fixes the sample locations; attachments of one frame buffer must agree on this to be
    // complete.
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, format, size.x, size.y, GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D_MULTISAMPLE, texture, 0);
    return texture;
}

void DeleteMultisampleAttachment(GLuint& name) {
    glDeleteTextures(1, &name);
    // Zeroed so that a repeated call is harmless: GL ignores deletion of name 0.
    name = 0;
}

// One triangle over the whole frame averaging its samples.
void ResolveFrame(GLuint, GLuint color, int samples, glm::ivec2 size, GlProgram& resolve, GLuint emptyVao) {
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    resolve.Use();
    glUniform1i(resolve.Uniform("uFrame"), 0);
    glUniform1i(resolve.Uniform("uSamples"), samples);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, color);
    // A core profile refuses to draw without a bound vertex array, even one with no attributes.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
}

void PrepareResolve(GlProgram& resolve) {
    resolve.Build();
}

}  // namespace engine::render::gl
