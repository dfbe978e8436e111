/*
 * Converts a sprite's pixel rectangle into texture coordinates for sampling and into world units
 * for placing.
 */
#include "engine/assets/Sprite.h"

namespace cb {

Sprite::Sprite(std::shared_ptr<Texture> texture) : texture(std::move(texture)) {
    // The parameter hides the member and has been moved from, hence `this->texture`.
    rect = {0, 0, this->texture->size().x, this->texture->size().y};
    pivot = rect.size() * 0.5f;
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 relativePivot)
    : texture(std::move(texture)), rect(rect), pivot(rect.size() * relativePivot) {}

// A `rect` with x 64 and width 32 on a page 256 wide gives x 0.25 and width 0.125.
Rect Sprite::uvRect() const {
    const Vec2 page = texture->size();
    return {rect.x / page.x, rect.y / page.y, rect.width / page.x, rect.height / page.y};
}

std::array<Vec2, 4> Sprite::uv() const {
    return uvRect().corners();
}

// With 100 pixels per unit, a width of 64 and a pivot at 32, it runs from -0.32 to 0.32.
Rect Sprite::localRect() const {
    return {-pivot.x / pixelsPerUnit, -pivot.y / pixelsPerUnit, rect.width / pixelsPerUnit,
            rect.height / pixelsPerUnit};
}

}  // namespace cb
