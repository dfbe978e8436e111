/*
 * Computes eased steps, angle differences and throw parameters as plain functions. The one shared
 * state is tempEasyComplete, which every eased step overwrites, so read it right after the call.
 */
#include "framework/maths/Equation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "framework/services/LogsManager.h"

namespace cb {

namespace {

/// The one turn, if any, that brings `difference` within half a turn.
float correctionOf(float difference, bool inDegrees) {
    const float halfTurn = inDegrees ? 180 : pi;
    if (difference > halfTurn) return -2 * halfTurn;
    return difference < -halfTurn ? 2 * halfTurn : 0;
}

}  // namespace

// With f 0.25 and min 1, a distance of 10 gives 2.5 and 3 gives 1; below 1 the whole rest is
// returned and the step is complete.
float Equation::easyToTargetPos(float tovalue, float fromvalue, float f, float min) {
    const float left = tovalue - fromvalue;
    tempEasyComplete = std::abs(left) < min;
    return tempEasyComplete ? left : glm::sign(left) * std::max(std::abs(left) * f, min);
}

float Equation::easyToTargetAngle(float tovalue, float fromvalue, float f, float min, float t) {
    // Moves the target, not the start: from 350 to 10 degrees it aims at 370.
    return easyToTargetPos(tovalue + correctionOf(tovalue - fromvalue, t != 0), fromvalue, f, min);
}

float Equation::getAngDis(float ang1, float ang2, int t) {
    const float difference = ang2 - ang1;
    return difference + correctionOf(difference, t != 0);
}

float Equation::adjustAngle(float ang) {
    return ang + correctionOf(ang, false);
}

PointExpand& Equation::countSpeedByHHT(float h1, float h2, float totalHei, float totalTime, PointExpand& outParams) {
    const float fall = totalHei - (h2 - h1);
    // Rise and fall times relate as the roots of their heights. Heights 0 and 0, rise 2 and time 2
    // give riseTime 1, gravity -4 and speed 4.
    const float riseTime = totalTime - totalTime / (std::sqrt(totalHei / fall) + 1);
    float gravity = riseTime == 0 ? -2 * fall / (totalTime * totalTime) : -2 * totalHei / (riseTime * riseTime);
    if (std::isnan(gravity)) {
        LogsManager::echo("速度计算错误");
        gravity = 0;
    }
    outParams.x = -(riseTime * gravity);
    outParams.y = gravity;
    return outParams;
}

}  // namespace cb
