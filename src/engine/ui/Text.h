#pragma once

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace cb {

// Scripts pass these by number.
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

class Text final : public Graphic {
public:
    std::string text;
    int fontSize = 24;  ///< in UI units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    float lineSpacing = 1;
    bool richText = true;  ///< see RichText.h
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;

    /// The room that the text takes up at the rectangle's width.
    Vec2 preferredSize() const;

    void draw(Painter& painter, const Brush& brush, Rect area) const override;
    void drawSilhouette(Painter& painter, const Brush& brush, Rect area) const override;
    void describe(Fields& fields) override;

private:
    Mat4 cornerToWorld(Rect area) const;
    /// From the lower left corner of a box of that size.
    const TextLayout& layoutIn(Vec2 size) const;

    mutable TextLayout _layout;
    mutable std::string _laidOutText;
    mutable Vec2 _laidOutSize;
};

}  // namespace cb
