#pragma once

#include <array>
#include <optional>
#include <vector>

#include "battle/units/motion/InstanceMoveEntity.h"

namespace cb {

/// A run along a list of points, once through or back and forth, with an optional speed profile.
class InstanceMoveMultyEntity {
public:
    static constexpr int MOVE_MULTY_STYLE_BOW = 1;
    static constexpr int MOVE_MULTY_STYLE_SLOW_STAY_ACCELERATE = 2;
    static constexpr int MOVE_MULTY_STYLE_ACCELERATE = 3;

    void initData(std::vector<PointExpand> points, float speed, CommonCallBack1 onEnd, Object* owner, Value loop,
                  bool onGrid);

    /// `currentEntity` aimed at the next point; null when the path is done.
    InstanceMoveEntity* getNextpos();
    InstanceMoveEntity* getLoopPos();

    float getSpeedRatio() const { return speedRatioAt(moveFrame); }
    float getNextSpeedRatio() const { return speedRatioAt(moveFrame + 1); }
    void setMoveStyle(int style, float p1, float p2, float p3, float p4);

    /// Frames to slow down from speed `p1` over `p2` frames, stand for `p3`, and finish with acceleration `p4`.
    static int getSlowStayAccelerateMoveFrame(const std::vector<PointExpand>& points, float p1, float p2, float p3,
                                              float p4);
    /// Frames to speed up from `p1` by `p2` a frame for `p3` frames, and finish at speed `p4`.
    static int getAccelerateMoveFrame(const std::vector<PointExpand>& points, float p1, float p2, float p3, float p4);

    void dispose();

    int currentStep = 0;
    std::vector<PointExpand> pointArr;
    float spd = 0;
    CommonCallBack1 callFunc;
    Handle<Object> thisObj;
    bool isGrid = false;
    Value loopParams;  ///< anything but null makes the run go back and forth
    std::optional<InstanceMoveEntity> currentEntity;
    int moveFrame = 0;
    int totalFrame = 0;
    int moveStyle = 0;
    std::array<float, 4> moveStyleParam{};

private:
    InstanceMoveEntity* aimAt(int index);
    float speedRatioAt(int frame) const;
};

}  // namespace cb
