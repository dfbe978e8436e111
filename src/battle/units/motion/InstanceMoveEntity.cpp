/*
 * Advances a run as a share of its path, from 0 to 1, by a ratio computed from the frame counter.
 * A profile is a style plus four floats, which each style reads in its own way. A step raises the
 * counter before it asks for the ratio, so a fresh run begins with the ratio of frame 1.
 */
#include "battle/units/motion/InstanceMoveEntity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Numbers.h"

namespace cb {

namespace {

/// Frames to cover a path of length 1, starting at `start` a frame and gaining `gain` a frame up to `top`.
float framesOfAddSpeed(float start, float gain, float top) {
    if (gain == 0) return 1 / std::min(start, top);
    // Whole frames of speeding up, then the path they cover. Start 0, gain 0.125 and top 0.25 give
    // 2 frames and 0.25; the other 0.75 at top speed takes 3 more, 5 in all.
    const float rampFrames = std::floor((top - start) / gain);
    const float rampShare = start * rampFrames + rampFrames * (gain * 0.5f * rampFrames);
    // The path ends while still speeding up, so this solves start * t + gain * t * t / 2 = 1 for
    // t.
    if (rampShare > 1) return (std::sqrt(start * start + 2 * gain) - start) / gain;
    return rampFrames + (1 - rampShare) / top;
}

}  // namespace

InstanceMoveEntity::InstanceMoveEntity(const PointExpand& target, float spd, CommonCallBack1 callFunc, Object* thisObj,
                                       Value expandParams)
    : spd(spd),
      target(target),
      callFunc(std::move(callFunc)),
      thisObj(thisObj),
      expandParams(std::move(expandParams)) {}

float InstanceMoveEntity::getSpeedRadio() const {
    const auto& p = moveStyleParam;
    const auto frame = static_cast<float>(moveFrame);
    switch (moveStyle) {
        // With p[0] at 0 the comparison fails first, so nothing is divided by zero.
        case MOVE_STYLE_ACCELERATE: return std::min(1.0f, p[1] + (frame < p[0] ? frame / p[0] : 1));
        case MOVE_STYLE_ADDSPEED: return std::min(p[0] + p[1] * frame, p[2]);
        case MOVE_STYLE_CHANGESPEED: return p[0] + p[1] * frame;
        default: return 1;
    }
}

void InstanceMoveEntity::addMoveStep() {
    ++moveFrame;
    currentMoveRatio = std::min(1.0f, currentMoveRatio + getSpeedRadio());
}

void InstanceMoveEntity::setAccelerateFrame(int accelerateFrame, float startRatio) {
    setMoveStyle(MOVE_STYLE_ACCELERATE, static_cast<float>(accelerateFrame), startRatio, 0, 0);
}

void InstanceMoveEntity::setMoveStyle(int style, float p1, float p2, float p3, float p4) {
    moveStyle = style;
    moveStyleParam = {p1, p2, p3, p4};
    if (style == MOVE_STYLE_ADDSPEED) totalFrame = std::max(ceilToInt(framesOfAddSpeed(p1, p2, p3)), 1);
}

void InstanceMoveEntity::reset() {
    totalFrame = 0;
    moveFrame = 0;
    callFunc = nullptr;
    thisObj = nullptr;
    expandParams = {};
}

}  // namespace cb
