#pragma once

#include <functional>
#include <utility>

#include "engine/core/Time.h"

namespace cb {

/// A load that does not hold up the frame that asks for it: `while (!request.isDone()) co_await NextFrame();`.
/// It is done exactly one frame later, so a run replays the same however fast the disk is.
template <class Result>
class AssetRequest {
public:
    explicit AssetRequest(std::function<Result()> load) : _load(std::move(load)) {}

    bool isDone() const { return !_load || Time::frameCount > _startFrame; }

    /// Completes a load that is still in progress. Empty, after an error line, when it failed.
    const Result& result() {
        if (_load) _result = std::exchange(_load, nullptr)();
        return _result;
    }

private:
    std::function<Result()> _load;
    int _startFrame = Time::frameCount;
    Result _result{};
};

}  // namespace cb
