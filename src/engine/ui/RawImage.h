#pragma once

#include "engine/ui/Graphic.h"

namespace cb {

class Texture;

/// Shows a texture, such as the one that a camera draws into. Without one it shows nothing.
class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void draw(Painter& painter, const Brush& brush, Rect area) const override;
    void describe(Fields& fields) override;
};

}  // namespace cb
