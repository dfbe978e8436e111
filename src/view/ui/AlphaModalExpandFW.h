#pragma once

#include "engine/ui/Graphic.h"

namespace cb {

/// Catches the pointer in its rectangle and draws nothing.
class AlphaModalExpandFW : public Graphic {
public:
    void draw(Painter&, const Brush&, Rect) const override {}
};

/// The same surface under the name that older templates use.
class AlphaModalExpand final : public AlphaModalExpandFW {};

}  // namespace cb
