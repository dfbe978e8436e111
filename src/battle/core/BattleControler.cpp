/*
 * Turns irregular engine frames into logic frames and keeps the lists and delayed calls those
 * frames work on. `startClock` has to come first, as it issues the serial that tickets and
 * scheduling depend on. Then `onceUpdateFrame` converts elapsed time to steps, steps to frames by
 * the speed scale, and runs the virtual `updateFrame` that often. The list walks and delayed calls
 * are separate methods, and they carry a ticket so that work can stop when a battle ends halfway.
 */
#include "battle/core/BattleControler.h"

#include <algorithm>

#include "battle/core/BattleDebugTool.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/core/BattleTuning.h"
#include "battle/presentation/BattleTweenControler.h"
#include "battle/presentation/CameraControler.h"
#include "battle/presentation/PerformanceControler.h"
#include "battle/units/field/InstanceFollowRender.h"
#include "battle/world/BattleResControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/core/Lists.h"
#include "framework/utils/CommonUtil.h"

namespace cb {

namespace {

constexpr float oneFrameDt = 1000.0f / BattleTuning::battleLogicalFrame;  // milliseconds
constexpr float maxFrameDt = 5 * oneFrameDt;
// Milliseconds over one frame that still count as on time: at 60 logic frames a second, up to
// about 18.67 ms.
constexpr float toleratedLateness = 2;
constexpr int maxStepsPerEngineFrame = 3;
/// Keeps an absurd speed from stalling the application.
constexpr float maxUpdateScale = 100;
// Replaces -1 in `setLastCallBack`. Firing on every logic frame, it would last about 46 hours.
constexpr int endlessTimes = 9999999;

/// Newest first, and no further than the battle lasts.
template <class T, class Visitor>
void walkInstances(const std::vector<T*>& instances, BattleTicket battle, Visitor visit) {
    // The ticket is asked before each visit, not once, since a visited instance can end the battle
    // and the remaining ones must then be left alone.
    walkBackward(instances, [&](T* instance) {
        if (instance && !battle.ended()) visit(*instance);
    });
}

}  // namespace

// The camera, tween, performance and refresh controllers are not created here, yet `dispose`
// dereferences them without a check, so they must be assigned before it runs.
BattleControler::BattleControler()
    : battleDebugTool(std::make_unique<BattleDebugTool>(this)),
      resControler(std::make_unique<BattleResControler>(this)) {}

BattleControler::~BattleControler() = default;

void BattleControler::startClock() {
    // Serials count up from 1 and 0 means no battle, so a ticket from an earlier battle does not
    // match the new one.
    _battleSerial = ++_battlesStarted;
    objCallBackMap.clear();
    updateCount = _intervalUpdateCount = 0;
    updateScale = 1;
    _isGamePause = false;
    // Zero makes the next engine frame count as the first, worth exactly one step, so time spent
    // between battles is not caught up.
    _lastFrameTime = 0;
    _leftFrameDt = _leftScaleFrame = _physicsTime = 0;
    isFrameDt = true;
    frameDtCount = 1;
}

void BattleControler::onceUpdateFrame() {
    const float scale = updateScale > 0 ? std::min(updateScale, maxUpdateScale) : 0;
    // Time is taken even while paused, so that resuming does not find the whole pause as elapsed
    // time. The frames computed meanwhile are dropped.
    frameDtCount = takeElapsedSteps();
    const int frames = takeScaledFrames(frameDtCount, scale);
    if (_isGamePause) return;

    // An engine frame that is worth no logic frame leaves its physics time to the next that is.
    _physicsTime += scale * BattleTuning::simulateStep * static_cast<float>(frameDtCount);
    // Taken before the loop, because `updateFrame` may end this battle and start another; a ticket
    // taken afterwards would belong to the new one.
    const BattleTicket battle = ticket();
    for (int frame = 1; frame <= frames; ++frame) {
        isFrameDt = frame == frames;
        updateFrame();
        if (battle.ended()) return;
    }
    if (frames > 0) _physicsTime = 0;
}

// Gives 1 to 3 steps. With nothing carried over, a 33 ms frame runs 1 step and keeps 16.33 ms;
// another then owes 49.33, runs 2 and keeps 16. A stall of a second is cut to about 83.3 ms, runs
// 3 and keeps about 33.3.
int BattleControler::takeElapsedSteps() {
    const int64_t now = CommonUtil::GetTimeMiniStamp();
    const bool isFirstRun = _lastFrameTime < 1;
    const float elapsed = std::min(static_cast<float>(now - std::exchange(_lastFrameTime, now)), maxFrameDt);

    // An early frame counts as a full one too, so the battle never stutters; it also forgives what was still owed.
    if (isFirstRun || elapsed - oneFrameDt <= toleratedLateness) {
        _leftFrameDt = 0;
        return 1;
    }
    const float owed = _leftFrameDt + elapsed;
    const int steps = std::min(floorToInt(owed / oneFrameDt), maxStepsPerEngineFrame);
    _leftFrameDt = owed - oneFrameDt * static_cast<float>(steps);
    return steps;
}

// Rounds up and books the excess as a negative remainder. From a remainder of 0, scale 1.5 runs 2,
// 1, 2, 1 frames with remainders -0.5, 0, -0.5, 0, and scale 0.5 runs 1, 0, 1, 0. At scale 0
// nothing runs and the remainder stays.
int BattleControler::takeScaledFrames(int steps, float scale) {
    int frames = 0;
    for (int step = 0; step < steps; ++step) {
        const float due = _leftScaleFrame + scale;
        const int run = std::max(ceilToInt(due), 0);
        _leftScaleFrame = due - static_cast<float>(run);
        frames += run;
    }
    return frames;
}

void BattleControler::setGamePlayOrPause(bool value) {
    _isGamePause = value;
    BattleLogsManager::battleEcho("__设置游戏暂停", value);
}

// The lists are cleared last, so the exit code of the controllers can still reach the instances.
void BattleControler::dispose() {
    cameraControler->onExitBattle();
    tweenControler->onExitBattle();
    performanceControler->clearAllCacheEffect();
    performanceControler->onExitBattle();
    resControler->onExitBattle();
    refreshControler->onExitBattle();
    clearLists();
}

// Drops raw pointers and frees no instance. With the life maps emptied, `getLifeInsArr` finds no
// list until `initLifeTypeMap` runs again.
void BattleControler::clearLists() {
    const auto clear = [](auto&... lists) { (lists.clear(), ...); };
    clear(_allInstanceArr, campArr_1, campArr_2, diedArr_1, diedArr_2, allUpdateHealthBarArr);
    clear(_boxItemArr, _equipArr, carnivalArray, obstracleArr, mapArr, followArr);
    clear(_lifeInstanceMap_1, _lifeInstanceMap_2, obstracleDics, monsterDics, updateCallFuncGroup);
}

void BattleControler::runInstanceUpdate() {
    walkInstances(_allInstanceArr, ticket(), [](InstanceBasic& instance) {
        if (instance.checkIsUsing()) instance.updateFrame();
    });
}

void BattleControler::doRunUpdateLater() {
    walkInstances(_allInstanceArr, ticket(), [this](InstanceBasic& instance) {
        if (instance.checkIsUsing() && (!isSkillPause || instance.isRunWithSkillPause())) instance.updateFrameLater();
    });
}

void BattleControler::RunFollowInstanceUpdate() {
    walkInstances(followArr, ticket(), [](InstanceBasic& instance) { instance.updateFrame(); });
}

void BattleControler::insterInstanceToArr(InstanceBasic* instance) {
    if (!contains(_allInstanceArr, instance)) _allInstanceArr.push_back(instance);
}

void BattleControler::checkHasSameInstance() const {
    constexpr int framesBetweenChecks = 100;
    if (updateCount % framesBetweenChecks != 0) return;
    for (int i = 0; i < std::ssize(_allInstanceArr); ++i) {
        const InstanceBasic* instance = _allInstanceArr[i];
        if (indexOf(_allInstanceArr, instance) < i)
            BattleLogsManager::battleEcho("对象重复了--" + instance->ToString());
    }
}

void BattleControler::initLifeTypeMap() {
    _lifeInstanceMap_1 = _lifeInstanceMap_2 = {{BattleConst::LIFE_PLAYER, {}},  {BattleConst::LIFE_PLAYER_EXPAND, {}},
                                               {BattleConst::LIFE_MONSTER, {}}, {BattleConst::LIFE_SUMMONED, {}},
                                               {BattleConst::LIFE_BOSS, {}},    {BattleConst::LIFE_PVP_HERO, {}}};
}

RoleList* BattleControler::getLifeInsArr(int lifeType, int camp) {
    return (camp == BattleConst::camp_player ? _lifeInstanceMap_1 : _lifeInstanceMap_2).find(lifeType);
}

int BattleControler::setCallBack(int frame, CommonCallBack1 callBack, Object* thisObj, Value param) {
    // Passed as the interval too, so that a frame of 0 or less meets the run-at-once case in
    // `insertOneCallBack`.
    const int delay = std::max(frame, 0);
    return insertOneCallBack(delay, delay, 1, std::move(callBack), thisObj, std::move(param));
}

int BattleControler::setLastCallBack(int delay, int interval, int times, CommonCallBack1 callBack, Object* thisObj,
                                     Value param, CommonCallBack1 endCallBack, Value endParams) {
    return insertOneCallBack(delay, interval, times == -1 ? endlessTimes : times, std::move(callBack), thisObj,
                             std::move(param), std::move(endCallBack), std::move(endParams));
}

int BattleControler::insertOneCallBack(int delay, int interval, int times, CommonCallBack1 callBack, Object* thisObj,
                                       Value param, CommonCallBack1 endCallBack, Value endParams) {
    if (isDisposed()) return 0;
    // Both must be 0: no delay with an interval of 5 is queued. Here `times` is ignored, and the
    // callback runs before the caller gets control back, so there is no id to cancel.
    if (delay == 0 && interval == 0) {
        ticket().run([&] { callBack(param); }, [&] { endCallBack(endParams); });
        return 0;
    }
    const int id = objCallBackMap.add({.frame = delay,
                                       .interval = interval,
                                       .times = times,
                                       .totalFrame = delay,
                                       .thisObj = thisObj,
                                       .callBackFunc = std::move(callBack),
                                       .callParam = std::move(param),
                                       .endCallBack = std::move(endCallBack),
                                       .endParams = std::move(endParams)});
    if (!thisObj) LogsManager::errorTag("thisObjnull", "传入的obj为空了");
    return id;
}

int BattleControler::clearCallBack(const Object* thisObj, const CommonCallBack1& callBack, const Value& param) {
    if (callBack) return objCallBackMap.cancel(thisObj, callBack, param);
    // Without a callback `param` is ignored, and the result is -1 even when calls were cancelled.
    objCallBackMap.cancelAllOf(thisObj);
    return -1;
}

int BattleControler::clearCallBackById(int callId, const Object* thisObj) {
    return objCallBackMap.cancelById(thisObj, callId);
}

int BattleControler::getCallLeftFrame(int callId, const Object* obj) const {
    const DelayedCalls::Calls* calls = getObjCallFuncList(obj);
    if (!calls) return 0;
    const auto found = std::ranges::find(*calls, callId, &BattleDelayCallFunc::id);
    return found == calls->end() ? 0 : (*found)->frame;
}

void BattleControler::doRoundDelayCallFunc(int chance) {
    // Chance 1 is the first group, and a chance without a group does nothing. These calls are
    // passed false where `doDelayCallFunc` passes `isSkillPause`, so a skill pause does not reach
    // them.
    if (DelayedCalls* calls = elementAt(roundChanceCallFuncGroup, chance - 1)) calls->runPass(false, ticket());
}

int BattleControler::registObjUpdate(CommonCallBack1 callFunc, Object* callThisObj, Value param, int frame) {
    return isDisposed() ? 0 : updateCallFuncGroup.add(std::move(callFunc), callThisObj, std::move(param), frame);
}

void BattleControler::deleteObjUpdate(int callId, const CommonCallBack1& callFunc, Object* callThisObj) {
    updateCallFuncGroup.remove(callId, callFunc, callThisObj);
}

}  // namespace cb
