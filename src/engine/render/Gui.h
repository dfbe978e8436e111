#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace cb {

class Painter;

/// Debug text on top of everything. A label lasts for one frame: ask for it in each GUI pass.
class Gui {
public:
    /// `topLeft` is in pixels from the top left of the screen.
    static void label(std::string_view text, float fontSize = 14, const Color& color = {}, Vec2 topLeft = {4, 4});

    static int labelCount();
    /// "" outside the list.
    static std::string_view labelText(int index);

    static void beginFrame();
    static void draw(Painter& painter);
};

}  // namespace cb
