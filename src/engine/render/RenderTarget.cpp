/*
 * Builds an off-screen picture from two textures joined in one framebuffer, and copies its colours
 * back to memory. The constructor leaves its texture and framebuffer bound, and `readPixels` its
 * framebuffer, so code that draws elsewhere must bind its own again.
 */
#include "engine/render/RenderTarget.h"

#include <GLES3/gl3.h>

#include "engine/core/Numbers.h"

namespace cb {

RenderTarget::RenderTarget(int width, int height) : _size(width, height) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    // Only shrinking needs setting: GL's default for it expects mipmaps, while enlarging is linear
    // by default.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
    }

    // Depth cannot be filtered.
    glGenTextures(1, &_depthAndStencil);
    glBindTexture(GL_TEXTURE_2D, _depthAndStencil);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH24_STENCIL8, width, height);
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
        glTexParameteri(GL_TEXTURE_2D, filter, GL_NEAREST);
    }

    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, _depthAndStencil, 0);
    // New storage has undefined contents, so this clear is what makes the picture start
    // transparent.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_depthAndStencil);
    glDeleteTextures(1, &_texture);
}

Bitmap RenderTarget::readPixels() const {
    Bitmap pixels(toInt(_size.x), toInt(_size.y));
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // RGBA takes four bytes a pixel, so rows have no gaps at GL's default alignment. The bottom
    // row comes first.
    glReadPixels(0, 0, pixels.width(), pixels.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace cb
