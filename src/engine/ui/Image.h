#pragma once

#include "engine/ui/Graphic.h"

namespace cb {

class Sprite;

/// A sprite, or without one a plain rectangle.
class Image final : public Graphic {
public:
    enum class Mode { Simple, Sliced, Tiled, Filled };
    /// Where a filled image grows from. The last two sweep about the centre, from the top.
    enum class Fill { Left, Right, Bottom, Top, Clockwise, Anticlockwise };

    std::shared_ptr<Sprite> sprite;
    Mode mode = Mode::Simple;
    Fill fill = Fill::Left;
    float fillAmount = 1;
    bool preserveAspect = false;

    /// Gives the rectangle the sprite's own size.
    void setNativeSize();

    void draw(Painter& painter, const Brush& brush, Rect area) const override;
    void describe(Fields& fields) override;

private:
    void drawFilled(Painter& painter, Brush brush, Rect area) const;
};

}  // namespace cb
