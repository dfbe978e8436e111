#pragma once

#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/render/Renderer.h"

namespace cb {

/// How a sprite fills a rectangle: stretched, with its border kept, or repeated from the bottom left.
enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// In world units. A simple sprite ignores it and has its own size.
    Vec2 size{1, 1};

    Bounds localBounds() const override;
    void draw(Painter& painter) const override;
    void describe(Fields& fields) override;

private:
    Rect area() const;
    Vec3 flipScale() const { return {flipX ? -1 : 1, flipY ? -1 : 1, 1}; }
};

}  // namespace cb
