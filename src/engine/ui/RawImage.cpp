/*
 * Draws the part of a texture that `uvRect` selects over the whole area.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/Texture.h"
#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"

namespace cb {

void RawImage::draw(Painter& painter, const Brush& brush, Rect area) const {
    // The new brush keeps the material and tint but takes this texture.
    if (texture) painter.drawRect({brush.material, texture.get(), brush.tint}, object().localToWorld(), area, uvRect);
}

void RawImage::describe(Fields& fields) {
    Graphic::describe(fields);
    fields("texture", texture);
    fields("uvRect", uvRect);
}

}  // namespace cb
