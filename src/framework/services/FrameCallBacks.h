#pragma once

#include <vector>

#include "framework/CallBacks.h"

namespace cb {

/// One per-frame callback.
struct CallBackEntity {
    int code = 0;
    int frame = 0;  ///< calls left; 0 or less means every frame until removed
    CommonCallBack1 callBack;
    Value thisObject;
    Value param;
};

/// Callbacks that run once a frame, newest first. They may add and remove entries; a new one waits for the next frame.
class FrameCallBacks {
public:
    /// Gives the callback's id.
    int add(CommonCallBack1 callFunc, Value owner, Value param, int frames);
    /// Removes the entry `callId`; without an id, every entry that calls `callFunc`; without either, the owner's.
    void remove(int callId, const CommonCallBack1& callFunc, const Value& owner);
    void clear();
    void run();

    int size() const { return static_cast<int>(_entries.size()); }

private:
    int callFuncNums = 0;
    std::vector<CallBackEntity> _entries;
};

}  // namespace cb
