#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/CallBacks.h"
#include "framework/services/FrameCallBacks.h"

namespace cb {

/// One millisecond timer.
struct TimeEntity {
    int code = 0;
    int delay = 0;         ///< the period, in milliseconds
    int64_t oldTime = 0;   ///< when it was added, advanced by whole periods at each firing
    int64_t maxCount = 0;  ///< firings left
    CommonCallBackN callBack;
    Value thisObject;
    Values args;
};

/// Millisecond timers on the wall clock, and callbacks for every engine frame. Both run newest first, at most once
/// a tick, and may add and remove entries. An entry keeps its owner alive, if shared pointers own that.
class TimerManager : public Object {
public:
    /// A restart replaces the instance, so do not keep the reference.
    static TimerManager& instance();
    static void onGameDestory();

    /// Ticks since the instance was made.
    int updateCount = 0;

    /// Gives the timer's id. A timer that falls several periods behind fires once and uses them all up; one whose
    /// `delay` is not positive never fires.
    int add(CommonCallBackN callBack, Value thisObject, int delay, uint32_t maxCount, bool immediate = false,
            Values args = {});
    int setTimeout(CommonCallBackN callBack, Value thisObject, int delay, Values args = {});
    bool clearTimeout(int key) { return remove(key); }
    bool remove(int code);
    /// Looks only at the newest timer with that callback, and removes it unless it has another owner than the one
    /// given.
    bool removeByCallBack(const Value& thisObject, const CommonCallBackN& callBack);
    /// Removes only the owner's newest timer.
    bool removeByObject(const Value& obj);
    void removeAll();

    /// Gives the callback's id.
    int registObjUpdate(CommonCallBack1 callFunc, Value callThisObj = {}, Value param = {}, int frame = -1);
    /// Removes the entry `callId`; without an id, every entry that calls `callFunc`; without either, the owner's.
    void deleteObjUpdate(int callId, const CommonCallBack1& callFunc = {}, const Value& callThisObj = {});
    /// Runs the per-frame callbacks once, outside a tick.
    void onceUpdateFrame();

    void tickHandler(double time);
    void tickHandleLater(float dt);

private:
    struct ListedTimer {
        int64_t serial = 0;  ///< not the id: a timer that fires at once is listed after those its callback adds
        std::shared_ptr<TimeEntity> timer;
    };

    void fireDueTimers();
    /// A timer that nothing else holds any more goes back for the next `add`, its references dropped.
    void recycle(std::shared_ptr<TimeEntity> timer);
    template <class Predicate>
    bool removeNewestTimer(Predicate matches);

    static std::shared_ptr<TimerManager> _instance;

    int timeCount = 0;
    int64_t _lastSerial = 0;
    std::vector<ListedTimer> _timeMap;
    std::vector<std::shared_ptr<TimeEntity>> _spareTimers;
    FrameCallBacks updateCallFuncGroup;
};

}  // namespace cb
