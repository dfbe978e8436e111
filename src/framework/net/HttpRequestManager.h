#pragma once

#include <memory>
#include <vector>

#include "framework/net/HttpRequestExpand.h"

namespace cb {

/// The downloads that run, and those that wait for one of them to end. Text requests are not counted.
class HttpRequestManager {
public:
    static inline std::vector<std::shared_ptr<HttpRequestExpand>> _currentLoadArr;
    /// Oldest first.
    static inline std::vector<std::shared_ptr<HttpRequestExpand>> _cacheLoadArr;
    static inline int32_t maxThreadNums = 10;

    /// Warns about one that is not running.
    static void removeRequest(HttpRequestExpand& request);
    /// Starts the oldest waiting download, if there is one.
    static void checkDoCacheLoad();
    /// Ends every running download; those that wait go on waiting.
    static void onGameDestory();
    /// Ends every download, running or waiting, before a restart.
    static void cancelAll();

    static bool isRunning(const HttpRequestExpand& request);
    /// Takes it off the waiting list; false when it was not there.
    static bool removeWaiting(const HttpRequestExpand& request);
};

}  // namespace cb
