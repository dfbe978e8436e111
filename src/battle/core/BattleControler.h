#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/core/BattleConst.h"
#include "battle/core/BattleFwd.h"
#include "battle/core/BattleTicket.h"
#include "battle/core/DelayedCalls.h"
#include "engine/core/OrderedMap.h"
#include "framework/services/FrameCallBacks.h"

namespace cb {

/// The lists of a battle and its clock. It turns the engine's uneven frames into 60 logic frames a second, and all
/// that waits in a battle waits here, so that pausing, speeding up and ending act on everything at once.
///
/// A controller is built once for a game mode and freed at a restart, along with every instance it made.
class BattleControler : public Object {
public:
    BattleControler(const BattleControler&) = delete;
    ~BattleControler() override;

    BattleTicket ticket() const { return BattleTicket(_battleSerial); }
    /// True between battles, and from the first step of an exit on.
    bool isDisposed() const { return _battleSerial == 0; }

    /// The driver: runs the logic frames that this engine frame is worth.
    void onceUpdateFrame();
    /// One logic frame.
    virtual void updateFrame() {}
    virtual void dispose();

    void setBattleState(int value) { battleState = value; }
    void setGamePlayOrPause(bool value);

    // Lists

    void runInstanceUpdate();
    void doRunUpdateLater();
    void RunFollowInstanceUpdate();
    void insterInstanceToArr(InstanceBasic* instance);
    std::vector<InstanceBasic*>& getAllInstanceArr() { return _allInstanceArr; }
    /// Logs every object that is listed twice, on each hundredth frame.
    void checkHasSameInstance() const;

    void initLifeTypeMap();
    /// Null for a life type without a list. The lists stay empty, as the two hooks below do nothing.
    RoleList* getLifeInsArr(int lifeType, int camp);
    void instertToLifeInsMap(InstanceLogical*, int /*camp*/) {}
    void removeLifeInsMap(InstanceLogical*, int /*camp*/) {}
    void sortChildren(bool /*isForce*/) {}
    void checkHit() {}

    // Delayed calls, counted in logic frames. Scheduling returns the call's id, or 0 when it ran at once; a battle
    // that has ended schedules nothing.

    /// Runs at once when `frame` is below 1.
    int setCallBack(int frame, CommonCallBack1 callBack, Object* thisObj, Value param = {});
    /// Fires after `delay` and then every `interval`, `times` times in all (-1: without end). `endCallBack` runs just
    /// before the last firing. With no delay and no interval, `callBack` and then `endCallBack` run at once.
    int setLastCallBack(int delay, int interval, int times, CommonCallBack1 callBack, Object* thisObj, Value param = {},
                        CommonCallBack1 endCallBack = {}, Value endParams = {});
    int insertOneCallBack(int delay, int interval, int times, CommonCallBack1 callBack, Object* thisObj,
                          Value param = {}, CommonCallBack1 endCallBack = {}, Value endParams = {});
    /// Cancels the owner's calls: all, those of one callback, or those that also carry `param`. Returns the lowest
    /// place among its calls from which a matching one was taken, or -1.
    int clearCallBack(const Object* thisObj, const CommonCallBack1& callBack = {}, const Value& param = {});
    int clearCallBackById(int callId, const Object* thisObj);
    const DelayedCalls::Calls* getObjCallFuncList(const Object* obj) const { return objCallBackMap.callsOf(obj); }
    /// 0 when there is no such call.
    int getCallLeftFrame(int callId, const Object* obj) const;
    void doDelayCallFunc() { objCallBackMap.runPass(isSkillPause, ticket()); }
    /// Counts down the calls of one chance, numbered from 1.
    void doRoundDelayCallFunc(int chance);

    // Calls on every logic frame

    /// Runs `frame` times, or without end for 0 or less. Returns its id.
    int registObjUpdate(CommonCallBack1 callFunc, Object* callThisObj, Value param = {}, int frame = -1);
    /// By id when that is above 0, else by callback, else by owner.
    void deleteObjUpdate(int callId, const CommonCallBack1& callFunc, Object* callThisObj);
    void doUpdateCallFunc() { updateCallFuncGroup.run(); }

    /// All that gets `updateFrame`: acting roles, bullets and line effects.
    std::vector<InstanceBasic*> _allInstanceArr;
    RoleList campArr_1, campArr_2;  ///< the living
    RoleList diedArr_1, diedArr_2;
    RoleList allUpdateHealthBarArr;
    InstanceHero* mainHero = nullptr;
    std::vector<InstanceBox*> _boxItemArr;
    std::vector<InstanceEquip*> _equipArr;
    std::vector<InstanceCarnival*> carnivalArray;
    std::vector<InstanceBossObstacle*> obstracleArr;
    std::vector<InstanceMap*> mapArr;
    std::vector<InstanceFollowRender*> followArr;
    OrderedMap<int, std::vector<InstanceObstruction*>> obstracleDics;  ///< by `BattleFunc::getKeyByPos` of a cell
    OrderedMap<int, RoleList> monsterDics;                             ///< likewise
    DelayedCalls objCallBackMap;
    std::deque<DelayedCalls> roundChanceCallFuncGroup;
    FrameCallBacks updateCallFuncGroup;

    std::unique_ptr<PerformanceControler> performanceControler;
    std::unique_ptr<CameraControler> cameraControler;
    std::unique_ptr<BattleTweenControler> tweenControler;
    std::unique_ptr<BattleDebugTool> battleDebugTool;
    std::unique_ptr<BattleResControler> resControler;
    std::unique_ptr<RefreshControler> refreshControler;

    int battleState = BattleConst::battleState_out;
    bool _isGamePause = false;
    bool isSkillPause = false;
    int updateCount = 0;     ///< logic frames since the battle began
    float updateScale = 1;   ///< the battle's speed
    int frameDtCount = 1;    ///< sixtieths of a second that this engine frame stands for, 1 to 3
    bool isFrameDt = false;  ///< this is the engine frame's last logic frame

protected:
    BattleControler();

    /// Begins a new battle: tickets of earlier ones stay ended.
    void startClock();
    void stopClock() { _battleSerial = 0; }
    /// The seconds that physics has to make up; taking them leaves none.
    float takePhysicsTime() { return std::exchange(_physicsTime, 0.0f); }

    std::unordered_map<int, InstanceBasic*> _allInstanceMap;  ///< by the id of the view's scene object
    /// Entries taken out of `_allInstanceMap`, to hold the next ones: a unit that joins allocates nothing.
    std::vector<std::unordered_map<int, InstanceBasic*>::node_type> _spareInstanceEntries;
    int _intervalUpdateCount = 0;

private:
    int takeElapsedSteps();
    int takeScaledFrames(int steps, float scale);
    void clearLists();

    OrderedMap<int, RoleList> _lifeInstanceMap_1, _lifeInstanceMap_2;
    uint32_t _battleSerial = 0;
    uint32_t _battlesStarted = 0;
    int64_t _lastFrameTime = 0;  ///< milliseconds; 0 before the first engine frame
    float _leftFrameDt = 0;      ///< milliseconds carried to the next engine frame
    float _leftScaleFrame = 0;   ///< logic frames run ahead of the speed scale, in (-1, 0]
    float _physicsTime = 0;
};

}  // namespace cb
