#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "battle/units/layers/InstanceBasic.h"
#include "battle/units/motion/InstanceMoveEntity.h"

namespace cb {

class InstanceMoveMultyEntity;

/// Rows of [effect id, delay in milliseconds].
using EffectRows = std::span<const std::vector<std::string>>;

/// Plain kinematics: a velocity with drag, jumps, runs to points, and the effects that follow the object.
class InstanceMove : public InstanceBasic {
public:
    static constexpr int moveType_none = 0;
    static constexpr int moveType_onePoint = 1;
    static constexpr int moveType_multyPoint = 2;
    static constexpr int moveType_tween = 3;  ///< a tween moves the view, and `pos` follows
    static constexpr int moveType_bezier = 4;
    static constexpr std::string_view state_stand = "stand";
    static constexpr std::string_view state_move = "move";

    explicit InstanceMove(BattleLogicalControler* controler);
    ~InstanceMove() override;

    void setData(Json data) override;
    void doAiLogical() override { checkMoveEnd(); }
    void updateSpeed() override;
    void movePos() override;
    void realShowView() override;
    void setFromInstancePos(const InstanceMove& other) { setPos(other.pos.x, other.pos.y, other.pos.z); }
    void updateOrthogonalPos() {}
    void updateBattleGridPos() {}

    /// Sets the velocity, in battle units a frame.
    void initMove(float x, float y, float z, bool isSetState = true);
    void initMoveByWay(float spd, float ang, bool outAdjustWay = false);
    void initStand();
    void initJump(float y);
    virtual void onHitLand() {}
    void faceToSpeed(int easeMoveFrame);
    static float setSpeed(float speedSpace, float addSpead, float force) { return speedSpace * force + addSpead; }

    /// Runs to a point, then calls back with `callParams`. A speed of 0 means the battle's default.
    virtual void moveToOnePoint(float x, float y, float z, float spd, CommonCallBack1 callFunc = {},
                                Object* thisObj = nullptr, Value callParams = {}, int moveType = moveType_onePoint);
    void moveToOnePointByEntity(const InstanceMoveEntity& entity, int moveType);
    void moveToGroupPoints(std::vector<PointExpand> points, float spd, CommonCallBack1 callFunc = {},
                           Object* thisObj = nullptr, Value loopParams = {});
    bool checkHasMoveType() const { return movePointType != moveType_none; }
    void checkMoveEnd();
    bool checkWillArriveBySpeed() const;
    void adjustToTargetPos();
    /// Takes a boxed `InstanceMoveEntity`.
    void delayMoveToNextPoint(const Value& entity);
    /// Frames to stand at a point on the way before the leg `next`.
    virtual int getPointWaitFrame(const InstanceMoveEntity& /*next*/, int /*index*/) { return 0; }
    virtual void onArriveOnePoint() {}
    virtual void overFinalPoint();

    void addOneFollowEffect(InstanceEffect* effect);
    /// Ends the newest follow effect of that name, or all of them.
    void clearEffByName(std::string_view name, bool clearAll);
    void clearEffByParams(const EffectRows& rows);
    InstanceEffect* getOneFllowEffect(std::string_view name);
    void clearAllFollowEffect();

    PointExpand speed;
    PointExpand addSpeed;
    PointExpand dragForce{1, 1, 1};
    PointExpand unitVector;
    int _myState = BattleConst::state_stand;
    int movePointType = moveType_none;
    std::unique_ptr<InstanceMoveEntity> _moveParams;
    std::unique_ptr<InstanceMoveMultyEntity> _multyparams;
    bool gravityAble = false;
    float landPos;
    float physicsHeight = 0;  ///< how far that hop has lifted the body, in world units
    std::vector<InstanceEffect*> _followEffGroup;
    float cfgScale = 1;
    float spdAbs = 0;
    std::array<float, 3> realSize{};  ///< width and length, in battle units

protected:
    /// How long a turn towards a new heading eases.
    static constexpr int turnFrames = 5;

private:
    void faceRun(float heading);
    void followTweenedView();
    void applySpeedProfile();
    bool startNextLeg();
    void endFollowEffect(size_t index);

    size_t _nestedLegs = 0;  ///< legs that ended as soon as they began, in the call under way
};

}  // namespace cb
