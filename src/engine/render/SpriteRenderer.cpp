/*
 * Turns a sprite and its settings into one call on the painter. The rectangle is worked out in the
 * object's own space, and a matrix that includes the flips takes it to the world. Bounds use the
 * same rectangle and flips, so a change to either has to suit both.
 */
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"

namespace cb {

Rect SpriteRenderer::area() const {
    if (drawMode == SpriteDrawMode::Simple) return sprite->localRect();
    // The pivot becomes a fraction of the rect: (16, 16) in 32 by 32 is 0.5, so a size of (4, 2)
    // starts at (-2, -1). The minimum of 1 avoids dividing by zero for an empty rect.
    const Vec2 corner = -sprite->pivot / glm::max(sprite->rect.size(), 1.0f) * size;
    return {corner.x, corner.y, size.x, size.y};
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return {};
    // A negative scale mirrors around the local origin, which is where the pivot lies.
    return Bounds{{area().min(), 0}, {area().max(), 0}}.transformed(glm::scale(Mat4(), flipScale()));
}

void SpriteRenderer::draw(Painter& painter) const {
    if (!sprite) return;
    const Brush brush{.material = sharedMaterial().get(), .tint = color};
    const Mat4 toWorld = glm::scale(object().localToWorld(), flipScale());
    const float unitsPerPixel = 1 / sprite->pixelsPerUnit;
    switch (drawMode) {
        case SpriteDrawMode::Simple: return painter.drawSprite(brush, toWorld, *sprite, area());
        case SpriteDrawMode::Sliced: return painter.drawSliced(brush, toWorld, *sprite, area(), unitsPerPixel);
        case SpriteDrawMode::Tiled: return painter.drawTiled(brush, toWorld, *sprite, area(), unitsPerPixel);
    }
}

void SpriteRenderer::describe(Fields& fields) {
    Renderer::describe(fields);
    fields("sprite", sprite);
    fields("color", color);
    fields("flipX", flipX);
    fields("flipY", flipY);
    fields("drawMode", drawMode, {"simple", "sliced", "tiled"});
    fields("size", size);
}

}  // namespace cb
