#pragma once

#include "engine/core/Math.h"

namespace cb {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// What the game is drawn on, in pixels. The window keeps it up to date; without one, anybody may set it.
struct Screen {
    static constexpr int defaultWidth = 540;
    static constexpr int defaultHeight = 960;

    static inline int width = defaultWidth;
    static inline int height = defaultHeight;
    static inline ScreenOrientation orientation = ScreenOrientation::Portrait;
    /// Keeps the display from dimming.
    static inline bool neverSleep = false;

    static Vec2 size() { return {width, height}; }
};

}  // namespace cb
