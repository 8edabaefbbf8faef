/*
 * Multisampled renderbuffers serve as framebuffer attachments here, and a blit resolves them into
 * the draw framebuffer bound by the caller.
 */
#include "gl/MultisampleFrame.h"

namespace engine::render::gl {

// The receiving framebuffer must already be bound, since the new buffer is attached to it at once.
GLuint NewMultisampleAttachment(GLenum attachment, GLenum format, int samples, glm::ivec2 size) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

void DeleteMultisampleAttachment(GLuint& name) {
    glDeleteRenderbuffers(1, &name);
    name = 0;
}

void ResolveFrame(GLuint drawFbo, GLuint, int, glm::ivec2 size, GlProgram&, GLuint) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo);
    // An enabled scissor would clip the blit; it stays off afterwards.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves reads on the target too, whatever was bound for reading before.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
}

// The blit needs no program.
void PrepareResolve(GlProgram&) {}

}  // namespace engine::render::gl
