#pragma once

#include "engine/animation/Curve.h"
#include "engine/assets/Bitmap.h"
#include "engine/scene/Fields.h"

namespace cb {

/// The colour of something short-lived: the product of a constant and two curves over a life that runs from 0 to 1.
struct LifeTint {
    Color color;
    Curve colorOverLife;
    Curve alphaOverLife;

    Color32 at(float life) const {
        Color result = color * Color::fromVec4(colorOverLife.at(life, Vec4(1)));
        result.a *= alphaOverLife.at(life, Vec4(1)).x;
        return Color32::from(result);
    }

    void describe(Fields& fields) {
        fields("color", color);
        fields("colorOverLife", colorOverLife);
        fields("alphaOverLife", alphaOverLife);
    }
};

}  // namespace cb
