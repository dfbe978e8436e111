/*
 * Keeps callbacks in order of rising id and walks them once per `run`, counting down those with a
 * limited life.
 */
#include "framework/services/FrameCallBacks.h"

#include <utility>

#include "framework/services/NewestFirst.h"

namespace cb {

int FrameCallBacks::add(CommonCallBack1 callFunc, Value owner, Value param, int frames) {
    _entries.push_back({++callFuncNums, frames, std::move(callFunc), std::move(owner), std::move(param)});
    return callFuncNums;
}

void FrameCallBacks::remove(int callId, const CommonCallBack1& callFunc, const Value& owner) {
    const auto matches = [&](const CallBackEntity& entry) {
        if (callId > 0) return entry.code == callId;
        if (callFunc) return entry.callBack == callFunc;
        return !owner.isNull() && entry.thisObject == owner;
    };
    walkNewestFirst(_entries, &CallBackEntity::code, [&](auto entry) {
        if (!matches(*entry)) return;
        const CallBackEntity removed = std::move(*entry);  // its owner may die with it, but not inside `erase`
        _entries.erase(entry);
    });
}

void FrameCallBacks::clear() {
    // The list is already empty when the callbacks are destroyed, so whatever their destruction
    // sets off finds no half-cleared list.
    const std::vector<CallBackEntity> removed = std::exchange(_entries, {});
}

void FrameCallBacks::run() {
    walkNewestFirst(_entries, &CallBackEntity::code, [this](auto entry) {
        // A copy, because the entry may be erased below and the callback may change the list.
        const CallBackEntity call = *entry;
        // A `frame` of 3 counts down to 2, 1 and 0, and the third call is the last. At 0 or less
        // the count is left alone.
        const bool isLastCall = entry->frame > 0 && --entry->frame == 0;
        if (isLastCall || !call.callBack) _entries.erase(entry);
        call.callBack(call.param);
    });
}

}  // namespace cb
