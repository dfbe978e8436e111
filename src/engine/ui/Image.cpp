/*
 * Draws a sprite or a plain rectangle in one of four modes. `draw` first narrows the area to the
 * sprite's shape if asked, then hands it to the painter or, for filled images, to `drawFilled`.
 * That cuts the same share out of the area and the texture coordinates, either as a rectangle or
 * as a fan of triangles.
 */
#include "engine/ui/Image.h"

#include <array>

#include "engine/assets/Sprite.h"
#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace cb {
namespace {

/// `part` is in shares of `whole`.
Rect partOf(Rect whole, Rect part) {
    return {whole.x + whole.width * part.x, whole.y + whole.height * part.y, whole.width * part.width,
            whole.height * part.height};
}

Rect fitted(Rect area, Vec2 shape) {
    // An area of 200 by 100 and a square shape of 50 give a ratio of (4, 2) and a share of (0.5,
    // 1): a centred square of 100.
    const Vec2 ratio = area.size() / shape;
    const Vec2 share = std::min(ratio.x, ratio.y) / ratio;
    // A side of zero length makes the share infinite or not a number, and then the area is left as
    // it was.
    return isFinite(share) ? partOf(area, {(1 - share.x) / 2, (1 - share.y) / 2, share.x, share.y}) : area;
}

Rect filledPart(Image::Fill from, float amount) {
    if (from == Image::Fill::Right) return {1 - amount, 0, amount, 1};
    if (from == Image::Fill::Bottom) return {0, 0, 1, amount};
    if (from == Image::Fill::Top) return {0, 1 - amount, 1, amount};
    return {0, 0, amount, 1};
}

/// A fan with a spoke to each corner and to the middle of each side. `turns` is negative for anticlockwise.
void drawSweep(Painter& painter, const Brush& brush, const Mat4& toWorld, Rect area, Rect uv, float turns) {
    constexpr int wedges = 8;
    const auto vertexAt = [&](Vec2 share) {
        return Vertex{{area.min() + area.size() * share, 0}, uv.min() + uv.size() * share};
    };
    const auto rimAt = [&](int spoke) {
        // The last spoke stops at the exact end of the sweep. With 0.3 turns, 2.4 wedges are
        // needed, so three are drawn, and the third ends at 0.3 instead of 3/8.
        const float angle =
            2 * pi * std::copysign(std::min(static_cast<float>(spoke) / wedges, std::abs(turns)), turns);
        const Vec2 way(std::sin(angle), std::cos(angle));
        // Dividing by the longer component pushes the point out from a circle to the rectangle's
        // edge. At an eighth of a turn both are about 0.71, which gives the corner (1, 1).
        return vertexAt(0.5f + way / (2 * std::max(std::abs(way.x), std::abs(way.y))));
    };
    constexpr std::array triangle{0, 1, 2};
    for (int i = 0; static_cast<float>(i) < std::abs(turns) * wedges; ++i) {
        painter.drawTriangles(brush, toWorld, std::array{vertexAt(Vec2(0.5f)), rimAt(i), rimAt(i + 1)}, triangle);
    }
}

}  // namespace

void Image::setNativeSize() {
    if (sprite) rectTransform().setSize(sprite->localRect().size() * pixelsPerUnit);
}

void Image::draw(Painter& painter, const Brush& brush, Rect area) const {
    const Mat4& toWorld = object().localToWorld();
    if (sprite && preserveAspect) area = fitted(area, sprite->rect.size());
    // Comes before the check for a sprite, because a plain rectangle can be filled too.
    if (mode == Mode::Filled) return drawFilled(painter, brush, area);
    if (!sprite) return painter.drawRect(brush, toWorld, area);

    const float unitsPerPixel = pixelsPerUnit / sprite->pixelsPerUnit;
    if (mode == Mode::Sliced) return painter.drawSliced(brush, toWorld, *sprite, area, unitsPerPixel);
    if (mode == Mode::Tiled) return painter.drawTiled(brush, toWorld, *sprite, area, unitsPerPixel);
    painter.drawSprite(brush, toWorld, *sprite, area);
}

// Takes the brush by value, so that setting the texture leaves the caller's brush alone.
void Image::drawFilled(Painter& painter, Brush brush, Rect area) const {
    if (sprite) brush.texture = sprite->texture.get();
    const Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill == Fill::Clockwise || fill == Fill::Anticlockwise) {
        return drawSweep(painter, brush, object().localToWorld(), area, uv, fill == Fill::Clockwise ? amount : -amount);
    }
    const Rect part = filledPart(fill, amount);
    // Cutting both by the same part uncovers the picture instead of squeezing it: 0.25 from the
    // right shows its last quarter at the area's right end.
    painter.drawRect(brush, object().localToWorld(), partOf(area, part), partOf(uv, part));
}

void Image::describe(Fields& fields) {
    Graphic::describe(fields);
    fields("sprite", sprite);
    fields("mode", mode, {"simple", "sliced", "tiled", "filled"});
    fields("fill", fill, {"left", "right", "bottom", "top", "clockwise", "anticlockwise"});
    fields("fillAmount", fillAmount);
    fields("preserveAspect", preserveAspect);
}

}  // namespace cb
