#pragma once

#include "framework/maths/PointExpand.h"

namespace cb {

/// Eased approaches, angle differences and thrown arcs. Angles are in radians when `t` is 0, else in degrees.
class Equation {
public:
    static constexpr float MATH2PI = 6.2831855f;
    /// Despite its name, it turns radians into degrees.
    static constexpr float ANGLETORADIAN = 57.29578f;
    /// Despite its name, it turns degrees into radians.
    static constexpr float RADIANTOANGLE = 0.017453292f;

    /// Whether the last eased step reached its target.
    static inline bool tempEasyComplete = false;

    /// The step to add to `fromvalue`: the fraction `f` of what is left, and at least `min`.
    static float easyToTargetPos(float tovalue, float fromvalue, float f, float min);
    /// Likewise, the short way round.
    static float easyToTargetAngle(float tovalue, float fromvalue, float f, float min, float t);
    /// From `ang1` to `ang2`, corrected by at most one turn.
    static float getAngDis(float ang1, float ang2, int t);
    /// Radians into [-pi, pi], corrected by at most one turn.
    static float adjustAngle(float ang);

    /// The arc from height `h1` that rises by `totalHei` and ends at `h2` after `totalTime`. Writes the upward start
    /// speed to x and the gravity to y.
    static PointExpand& countSpeedByHHT(float h1, float h2, float totalHei, float totalTime, PointExpand& outParams);
};

}  // namespace cb
