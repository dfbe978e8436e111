#pragma once

#include <string_view>

#include "engine/assets/Bitmap.h"

namespace cb {

/// How one kind of number is written. Sizes are in pixels.
struct LableDataDefine {
    int w = 0;               ///< the width of a digit and of the sign
    int sw = 0;              ///< the width of the unit letter
    int sh = 0;              ///< the height of a glyph
    std::string_view fuhao;  ///< the sign's glyph, "jian" (minus) or "jia" (plus); empty for no sign
    std::string_view name;   ///< the stem of the glyphs' names
    float scale = 1;
    int head = 0;  ///< the width of a picture before the number; 0 for none
    Color32 color;
};

}  // namespace cb
