/*
 * Lays text out in a rectangle and draws it. Measuring, drawing and the silhouette go through
 * `layoutIn`, which keeps a single layout and renews it only when size, style or text differ.
 */
#include "engine/ui/Text.h"

#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace cb {

Vec2 Text::preferredSize() const {
    // Measured at the current size, so wrapped text depends on the present width.
    return layoutIn(rectTransform().size()).size();
}

void Text::draw(Painter& painter, const Brush& brush, Rect area) const {
    painter.drawText(brush, cornerToWorld(area), layoutIn(area.size()));
}

void Text::drawSilhouette(Painter& painter, const Brush& brush, Rect area) const {
    painter.drawText(brush, cornerToWorld(area), layoutIn(area.size()), false);
}

void Text::describe(Fields& fields) {
    Graphic::describe(fields);
    fields("text", text);
    fields("fontSize", fontSize);
    fields("alignment", alignment,
           {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter", "middleRight", "lowerLeft",
            "lowerCenter", "lowerRight"});
    fields("bold", bold);
    fields("lineSpacing", lineSpacing);
    fields("richText", richText);
    fields("horizontalOverflow", horizontalOverflow, {"wrap", "overflow"});
    fields("verticalOverflow", verticalOverflow, {"truncate", "overflow"});
}

Mat4 Text::cornerToWorld(Rect area) const {
    Mat4 toWorld = object().localToWorld();
    // The fourth column holds the translation. Replacing it with the corner's world position lets
    // the layout start at (0, 0), while rotation and scale stay.
    toWorld[3] = toWorld * Vec4(area.min(), 0, 1);
    return toWorld;
}

const TextLayout& Text::layoutIn(Vec2 size) const {
    // A negative font size counts as 0.
    const TextStyle style{.fontSize = static_cast<float>(std::max(fontSize, 0)),
                          .alignment = alignment,
                          .wrap = horizontalOverflow == HorizontalOverflow::Wrap,
                          .bold = bold,
                          .lineSpacing = lineSpacing,
                          .rich = richText,
                          .truncate = verticalOverflow == VerticalOverflow::Truncate};
    // The reference returned is to the one kept layout, so a later call with another size changes
    // what it shows.
    if (size != _laidOutSize || style != _layout.style() || text != _laidOutText) {
        _laidOutSize = size;
        _laidOutText = text;
        _layout.set(text, style, {0, 0, size.x, size.y});
    }
    return _layout;
}

}  // namespace cb
