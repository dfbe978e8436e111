/*
 * Drives per-frame callbacks and millisecond timers from one tick, the callbacks first. Timers
 * stand in a list sorted by a growing serial number, so new ones go to the end and firing walks
 * from there to the front. A timer that is used up or removed goes to a store of spares, from
 * which `add` takes before it allocates. Callbacks may cause a restart that drops the instance, so
 * `add`, `onceUpdateFrame` and `tickHandler` hold a reference to it until they return.
 */
#include "framework/services/TimerManager.h"

#include "framework/services/LogsManager.h"
#include "framework/services/MessageManager.h"
#include "framework/services/NewestFirst.h"
#include "framework/utils/CommonUtil.h"
#include "framework/utils/TableUtils.h"

namespace cb {

std::shared_ptr<TimerManager> TimerManager::_instance;

// The first call after `onGameDestory` makes a new instance, whose timer ids count from 1 again.
TimerManager& TimerManager::instance() {
    if (!_instance) _instance = std::make_shared<TimerManager>();
    return *_instance;
}

void TimerManager::onGameDestory() {
    if (!_instance) return;
    // Moved out first, because an owner that dies with its entry may still try to remove it.
    const auto timers = std::exchange(_instance->_timeMap, {});
    _instance->updateCallFuncGroup.clear();
    _instance.reset();
}

int TimerManager::add(CommonCallBackN callBack, Value thisObject, int delay, uint32_t maxCount, bool immediate,
                      Values args) {
    const auto survivesRestart = shared(this);
    std::shared_ptr<TimeEntity> timer;
    if (_spareTimers.empty()) {
        timer = std::make_shared<TimeEntity>();
    } else {
        timer = std::move(_spareTimers.back());
        _spareTimers.pop_back();
    }
    *timer = TimeEntity{.code = ++timeCount,
                        .delay = delay,
                        .oldTime = CommonUtil::GetTimeMiniStamp(),
                        .maxCount = immediate ? maxCount - 1 : maxCount,
                        .callBack = std::move(callBack),
                        .thisObject = std::move(thisObject),
                        .args = std::move(args)};
    if (immediate) TableUtils::runDelegateByParams(timer->callBack, timer->args);
    // The serial is taken only now, to keep the list sorted as `walkNewestFirst` needs. If timer 5
    // fires at once and its callback adds timer 6, then 6 is listed first, with the lower serial.
    _timeMap.push_back({++_lastSerial, timer});
    return timer->code;
}

int TimerManager::setTimeout(CommonCallBackN callBack, Value thisObject, int delay, Values args) {
    return add(std::move(callBack), std::move(thisObject), delay, 1, false, std::move(args));
}

template <class Predicate>
bool TimerManager::removeNewestTimer(Predicate matches) {
    for (size_t i = _timeMap.size(); i-- > 0;) {
        if (!matches(*_timeMap[i].timer)) continue;
        // Taken out of the list before it is recycled, because recycling drops the owner, whose
        // destructor may come back to remove other timers.
        std::shared_ptr<TimeEntity> timer = std::move(_timeMap[i].timer);
        _timeMap.erase(_timeMap.begin() + static_cast<std::ptrdiff_t>(i));
        recycle(std::move(timer));
        return true;
    }
    return false;
}

bool TimerManager::remove(int code) {
    return removeNewestTimer([&](const TimeEntity& timer) { return timer.code == code; });
}

// The result tells whether a timer with that callback was found, even if it stays because its
// owner differs.
bool TimerManager::removeByCallBack(const Value& thisObject, const CommonCallBackN& callBack) {
    for (size_t i = _timeMap.size(); i-- > 0;) {
        const TimeEntity& timer = *_timeMap[i].timer;
        if (timer.callBack != callBack) continue;
        if (thisObject.isNull() || thisObject == timer.thisObject) remove(timer.code);
        return true;
    }
    return false;
}

bool TimerManager::removeByObject(const Value& obj) {
    return removeNewestTimer([&](const TimeEntity& timer) { return timer.thisObject == obj; });
}

void TimerManager::removeAll() {
    LogsManager::errorTag("timeError", "移除了所有计时器--禁止调用");
    // Swapped out first, so that an owner dying with its timer finds an empty list if it tries to
    // remove something.
    const auto removed = std::exchange(_timeMap, {});
}

int TimerManager::registObjUpdate(CommonCallBack1 callFunc, Value callThisObj, Value param, int frame) {
    return updateCallFuncGroup.add(std::move(callFunc), std::move(callThisObj), std::move(param), frame);
}

void TimerManager::deleteObjUpdate(int callId, const CommonCallBack1& callFunc, const Value& callThisObj) {
    updateCallFuncGroup.remove(callId, callFunc, callThisObj);
}

void TimerManager::onceUpdateFrame() {
    const auto survivesRestart = shared(this);
    updateCallFuncGroup.run();
}

void TimerManager::tickHandler(double /*time*/) {
    const auto survivesRestart = shared(this);
    ++updateCount;
    updateCallFuncGroup.run();
    fireDueTimers();
}

void TimerManager::tickHandleLater(float /*dt*/) {
    MessageManager::sendMessage(MessageManager::EVENT_UPDATEONLATER);
}

void TimerManager::fireDueTimers() {
    const int64_t now = CommonUtil::GetTimeMiniStamp();
    walkNewestFirst(_timeMap, &ListedTimer::serial, [&](auto entry) {
        std::shared_ptr<TimeEntity> timer = entry->timer;
        // With a delay of 100, an `oldTime` of 1000 and a `now` of 1350, this gives 3 periods:
        // `oldTime` becomes 1300, three firings are used up, and the next one is due at 1400.
        const int64_t periods = timer->delay > 0 ? (now - timer->oldTime) / timer->delay : 0;
        if (periods < 1) return;
        timer->oldTime += periods * timer->delay;
        timer->maxCount -= periods;
        // Erased before the callback runs, since that may change the list and invalidate `entry`.
        // The local `timer` keeps the callback and its arguments alive meanwhile.
        if (timer->maxCount <= 0) _timeMap.erase(entry);
        TableUtils::runDelegateByParams(timer->callBack, timer->args);
        recycle(std::move(timer));
    });
}

void TimerManager::recycle(std::shared_ptr<TimeEntity> timer) {
    // A timer that is still listed stays in use. One removed by its own callback is still held by
    // `fireDueTimers`, so it is passed over here and taken back when that callback returns.
    if (timer.use_count() != 1) return;
    timer->callBack = {};
    timer->thisObject = {};
    timer->args.clear();
    _spareTimers.push_back(std::move(timer));
}

}  // namespace cb
