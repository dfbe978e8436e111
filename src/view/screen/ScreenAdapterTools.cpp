/*
 * Fits the design size to the stage: one side keeps its design length, the other follows the
 * stage's aspect up to a maximum, and the offsets are taken from the result.
 */
#include "view/screen/ScreenAdapterTools.h"

#include "engine/core/Numbers.h"

namespace cb {
namespace {

void cap(float& length, int maxLength, float& sceneOffset) {
    const auto limit = static_cast<float>(maxLength);
    if (length <= limit) return;
    // Half of the excess goes to each side: a length of 900 capped at 800 gives an offset of 50.
    sceneOffset = (length - limit) * 0.5f;
    length = limit;
}

}  // namespace

std::string_view ScreenAdapterTools::checkScreenFixMode(int browWidth, int browHeight) {
    stageWidth = browWidth;
    stageHeight = browHeight;
    if (designHeight < designWidth) isLandSpace = true;

    const double designAspect = static_cast<double>(designWidth) / designHeight;
    // A stage without area takes the design's aspect, which avoids dividing by zero here and
    // below.
    const double aspect = browWidth > 0 && browHeight > 0 ? static_cast<double>(browWidth) / browHeight : designAspect;
    const bool keepsWidth = isLandSpace ? aspect < designAspect : aspect <= designAspect;
    width = static_cast<float>(keepsWidth ? designWidth : roundHalfEven(aspect * designHeight));
    height = static_cast<float>(keepsWidth ? roundHalfEven(designWidth / aspect) : designHeight);
    if (isLandSpace && keepsWidth) cap(height, maxHeight, sceneOffsetY);
    if (!isLandSpace && !keepsWidth) cap(width, maxWidth, sceneOffsetX);

    UIOffsetX = (width - static_cast<float>(designWidth)) * 0.5f;
    UIOffsetY = (height - static_cast<float>(designHeight)) * 0.5f;
    return keepsWidth ? "fixedwidth" : "fixedheight";
}

}  // namespace cb
