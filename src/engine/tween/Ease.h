#pragma once

#include <optional>
#include <string_view>

namespace cb {

/// How progress follows time. Scripts pass these by number.
enum class Ease {
    Unset,  ///< acts as `OutQuad`, and so does any number that is not listed
    Linear,
    // clang-format off
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // clang-format on
    Flash,  ///< there, back and there again
    InFlash,
    OutFlash,
    InOutFlash,
};

/// The progress at `time`: exactly 0 up to time 0 and exactly 1 from time 1 on. In between it may overshoot.
float eased(Ease ease, float time);

/// The ease that assets call "linear", "inSine", "outBack", "inOutQuad" and so on.
std::optional<Ease> easeNamed(std::string_view name);

}  // namespace cb
