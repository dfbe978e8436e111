#pragma once

#include "engine/assets/Bitmap.h"
#include "engine/core/Math.h"

namespace cb {

/// A framebuffer with colour, depth and stencil. Needs the graphics context for as long as it lives.
/// It starts transparent. Its depth can be read as a texture too, for effects over a finished picture.
class RenderTarget {
public:
    RenderTarget(int width, int height);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    unsigned framebuffer() const { return _framebuffer; }
    unsigned texture() const { return _texture; }
    /// Depth in the red channel, from 0 at the near plane to 1 at the far one.
    unsigned depthTexture() const { return _depthAndStencil; }
    Vec2 size() const { return _size; }

    /// Colours are premultiplied.
    Bitmap readPixels() const;

private:
    Vec2 _size;
    unsigned _framebuffer = 0;
    unsigned _texture = 0;
    unsigned _depthAndStencil = 0;
};

}  // namespace cb
