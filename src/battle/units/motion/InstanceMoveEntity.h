#pragma once

#include <array>

#include "framework/CallBacks.h"
#include "framework/maths/PointExpand.h"

namespace cb {

/// One run to one point, with an optional speed profile.
class InstanceMoveEntity {
public:
    static constexpr int MOVE_STYLE_ACCELERATE = 1;
    static constexpr int MOVE_STYLE_ADDSPEED = 2;
    static constexpr int MOVE_STYLE_CHANGESPEED = 3;

    InstanceMoveEntity() = default;
    InstanceMoveEntity(const PointExpand& target, float spd, CommonCallBack1 callFunc = {}, Object* thisObj = nullptr,
                       Value expandParams = {});

    /// The share of the launch velocity at the current `moveFrame`.
    float getSpeedRadio() const;
    void addMoveStep();
    void setAccelerateFrame(int accelerateFrame, float startRatio);
    /// For `MOVE_STYLE_ADDSPEED` the path counts as length 1, and `totalFrame` follows from the profile.
    void setMoveStyle(int style, float p1, float p2, float p3, float p4);
    /// Keeps `callParams`, which the callback is yet to get.
    void reset();
    void dispose() { reset(); }

    float spd = 0;  ///< battle units a frame
    PointExpand target;
    CommonCallBack1 callFunc;
    Handle<Object> thisObj;
    Value expandParams;
    int moveFrame = 0;
    float currentMoveRatio = 0;  ///< the share of the path covered
    int totalFrame = 0;
    PointExpand initSpeed;
    Value callParams;
    int moveStyle = 0;  ///< 0 is a constant speed
    std::array<float, 4> moveStyleParam{};
};

}  // namespace cb
