#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Bitmap.h"

namespace cb {

enum class TextureFilter { Linear, Point };
/// Coordinates outside 0..1 need `Repeat`: with `Clamp` they must not be used.
enum class TextureWrap { Clamp, Repeat };

/// A picture to draw with. Coordinates run from (0, 0) at the bottom left to (1, 1). An encoded picture is not
/// decoded before it is first drawn, so a run without drawing never pays for it; with `decodesAhead`, it is decoded
/// on another thread from the moment it is made, so that its first draw finds it decoded.
class Texture : public Asset {
public:
    explicit Texture(Bitmap pixels);
    Texture(std::string encoded, int width, int height);

    /// On while something draws: a window is open.
    static inline bool decodesAhead = false;
    /// A decoding begun ahead.
    struct Decoding;

    /// One opaque white pixel.
    static const std::shared_ptr<Texture>& white();

    int width() const { return _width; }
    int height() const { return _height; }
    Vec2 size() const { return {_width, _height}; }

    /// Read when the texture is first drawn.
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;

    /// Alpha is not premultiplied. Throws `AssetError` when the picture is damaged.
    Bitmap pixels() const;
    /// Premultiplied, or the filter would blend the colour of transparent pixels into every edge. The decoding begun
    /// ahead is taken by the first call; later calls decode anew. Throws `AssetError` when the picture is damaged.
    Bitmap drawablePixels() const;
    virtual bool isRenderTarget() const { return false; }

protected:
    Texture(int width, int height);
    void resize(int width, int height);

private:
    int _width = 1;
    int _height = 1;
    Bitmap _pixels;
    std::shared_ptr<const std::string> _encoded;
    mutable std::shared_ptr<Decoding> _decoding;
};

/// A texture that a camera draws into. Its file (".rendertexture") is {"width": 256, "height": 256}.
class RenderTexture : public Texture {
public:
    /// Sides are clamped to 1..`Bitmap::maxSide`. It always has a depth and a stencil buffer.
    RenderTexture(int width, int height) : Texture(width, height) {}

    void setWidth(int width) { resize(width, height()); }
    void setHeight(int height) { resize(width(), height); }

    /// Drops the picture: the texture is transparent until a camera draws into it again.
    void release() { ++_releaseCount; }
    int releaseCount() const { return _releaseCount; }

    bool isRenderTarget() const override { return true; }

    /// A stored value.
    bool enableRandomWrite = false;

private:
    int _releaseCount = 0;
};

}  // namespace cb
