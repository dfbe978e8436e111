#pragma once

#include <array>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/assets/Texture.h"
#include "engine/core/Math.h"

namespace cb {

/// A rectangle of a texture with a pivot. Every image file loads as one; a copy shares the texture.
class Sprite : public Asset {
public:
    /// The whole of a texture, which must not be null, pivoted at its centre.
    explicit Sprite(std::shared_ptr<Texture> texture);
    /// `relativePivot` runs from (0, 0) at the bottom left of `rect` to (1, 1).
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 relativePivot = {0.5f, 0.5f});

    std::shared_ptr<Texture> texture;
    Rect rect;    ///< in pixels of the texture
    Vec2 pivot;   ///< in pixels from the bottom left of `rect`
    Vec4 border;  ///< left, bottom, right, top: the pixels that keep their size when the sprite is drawn sliced
    float pixelsPerUnit = cb::pixelsPerUnit;

    /// `rect` in texture coordinates.
    Rect uvRect() const;
    /// Its corners: bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> uv() const;
    /// What the sprite covers, in world units around its pivot.
    Rect localRect() const;

    std::shared_ptr<Asset> underlying() const override { return texture; }
};

}  // namespace cb
