#pragma once

#include <string_view>

namespace cb {

/// Fits the design resolution to a window.
class ScreenAdapterTools {
public:
    /// Works out the stage and its offsets. Gives "fixedwidth" or "fixedheight": the side that keeps its design size.
    /// A window without area is fitted as if it had the design's shape.
    static std::string_view checkScreenFixMode(int browWidth, int browHeight);
    static float getStageScaleX() { return width / static_cast<float>(windowWidth); }
    static float getStageScaleY() { return height / static_cast<float>(windowHeight); }

    static inline int designWidth = 640;
    static inline int designHeight = 1136;
    static inline bool isLandSpace = false;
    static inline int maxWidth = 768;    ///< the widest stage in portrait
    static inline int maxHeight = 1400;  ///< the tallest stage in landscape
    static inline float width = 0;
    static inline float height = 0;
    /// Half of what the stage has over the design.
    static inline float UIOffsetX = 0;
    static inline float UIOffsetY = 0;
    /// Half of what a cap last cut off.
    static inline float sceneOffsetX = 0;
    static inline float sceneOffsetY = 0;
    static inline int windowWidth = 640;
    static inline int windowHeight = 1136;
    static inline int stageWidth = 0;
    static inline int stageHeight = 0;
    static inline int toolBarWay = -1;
};

}  // namespace cb
