#pragma once

#include <cstdlib>
#include <ostream>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/assets/Bitmap.h"

namespace cb {

inline void PrintTo(Color32 color, std::ostream* out) {
    *out << fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

/// Channels run to 255. Graphics drivers round differently, so each may be off by 2.
MATCHER_P3(IsRgb, red, green, blue, "") {
    return std::abs(arg.r - red) <= 2 && std::abs(arg.g - green) <= 2 && std::abs(arg.b - blue) <= 2;
}

}  // namespace cb
