/*
 * Leads a run through a list of points with one shared entity that is retargeted at each request,
 * so a pointer from an earlier request shows the new target too. `initData` must come first, as it
 * creates that entity. Speed profiles come out as ratios to `spd`, while the two frame counts work
 * from path length and plain speeds.
 */
#include "battle/units/motion/InstanceMoveMultyEntity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Lists.h"
#include "engine/core/Numbers.h"
#include "framework/maths/VectorTools.h"

namespace cb {

void InstanceMoveMultyEntity::initData(std::vector<PointExpand> points, float speed, CommonCallBack1 onEnd,
                                       Object* owner, Value loop, bool onGrid) {
    pointArr = std::move(points);
    spd = speed;
    callFunc = std::move(onEnd);
    thisObj = owner;
    loopParams = std::move(loop);
    isGrid = onGrid;
    currentEntity.emplace(elementOr(pointArr, 0), speed);
    currentStep = 0;
}

InstanceMoveEntity* InstanceMoveMultyEntity::getNextpos() {
    const int step = currentStep++;
    return loopParams.isNull() ? aimAt(step) : getLoopPos();
}

InstanceMoveEntity* InstanceMoveMultyEntity::getLoopPos() {
    const int count = static_cast<int>(pointArr.size());
    if (count == 0) return nullptr;
    // `getNextpos` has already raised the step, so three points are visited as 1, 2, 2, 1, 0, 0,
    // 1: odd passes run backwards and an end point comes up twice in a row.
    const bool isOutward = currentStep / count % 2 == 0;
    const int place = currentStep % count;
    return aimAt(isOutward ? place : count - 1 - place);
}

InstanceMoveEntity* InstanceMoveMultyEntity::aimAt(int index) {
    const PointExpand* point = elementAt(pointArr, index);
    if (!point || !currentEntity) return nullptr;
    currentEntity->target = *point;
    return &*currentEntity;
}

float InstanceMoveMultyEntity::speedRatioAt(int frame) const {
    if (spd == 0) return 1;
    const auto& p = moveStyleParam;
    const auto time = static_cast<float>(frame);
    // Falls in a straight line from p[0] to 0 over p[1] frames.
    const float slowing = time < p[1] ? (1 - time / p[1]) * p[0] / spd : 0;
    switch (moveStyle) {
        case MOVE_MULTY_STYLE_BOW: return time < p[1] ? slowing : p[2] / spd;
        case MOVE_MULTY_STYLE_SLOW_STAY_ACCELERATE:
            // With `spd` 4 and parameters 8, 10, 5, 2, frame 5 gives 1, frame 12 stands still at 0
            // and frame 17 is back at 1.
            return time <= p[1] + p[2] ? slowing : (time - p[1] - p[2]) * p[3] / spd;
        // Here p[2] caps the ratio itself; for the bow style it is a speed.
        case MOVE_MULTY_STYLE_ACCELERATE: return std::min(p[2], (p[0] + p[1] * time) / spd);
        default: return 1;
    }
}

void InstanceMoveMultyEntity::setMoveStyle(int style, float p1, float p2, float p3, float p4) {
    // Clears the counters, so a frame total has to be set after this call.
    totalFrame = 0;
    moveFrame = 0;
    moveStyle = style;
    moveStyleParam = {p1, p2, p3, p4};
}

int InstanceMoveMultyEntity::getSlowStayAccelerateMoveFrame(const std::vector<PointExpand>& points, float p1, float p2,
                                                            float p3, float p4) {
    // The slowing part covers a triangle of p1 * p2 / 2, and the path must be at least that long
    // for the root below. Length 76 with 8, 10, 5, 2 leaves 36, so 6 + 5 + 10 = 21 frames.
    const float afterSlowing = VectorTools::pointsDistance(points) - 0.5f * p1 * p2;
    return ceilToInt(std::sqrt(afterSlowing * 2 / p4) + p3 + p2);
}

int InstanceMoveMultyEntity::getAccelerateMoveFrame(const std::vector<PointExpand>& points, float p1, float p2,
                                                    float p3, float p4) {
    const float distance = VectorTools::pointsDistance(points);
    const float ramp = p1 * p3 + 0.5f * p2 * p3 * p3;
    if (distance > ramp) return roundToInt(p3) + roundToInt((distance - ramp) / p4);
    // The path ends within the ramp: solves p1 * t + p2 * t * t / 2 = distance. With p1 2, p2 2
    // and distance 15, lead is 2 and the result (8 - 2) / 2 = 3.
    const float lead = 2 * p1 / p2;
    return roundToInt((std::sqrt(lead * lead + 8 * distance / p2) - lead) / 2);
}

void InstanceMoveMultyEntity::dispose() {
    // Ends the life of the entity handed out before; `getNextpos` returns null from here until
    // `initData` runs again.
    currentEntity.reset();
    callFunc = nullptr;
    thisObj = nullptr;
}

}  // namespace cb
