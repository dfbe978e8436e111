/*
 * Keeps the running and the waiting downloads in two static lists of shared pointers, which hold
 * the requests alive. Requests enter the lists by themselves; when a running one ends, it removes
 * itself and then calls checkDoCacheLoad to pass its place on.
 */
#include "framework/net/HttpRequestManager.h"

#include <algorithm>

#include "framework/services/LogsManager.h"

namespace cb {

namespace {

using Requests = std::vector<std::shared_ptr<HttpRequestExpand>>;

Requests::iterator findIn(Requests& requests, const HttpRequestExpand& request) {
    return std::ranges::find_if(requests, [&](const auto& listed) { return listed.get() == &request; });
}

}  // namespace

void HttpRequestManager::removeRequest(HttpRequestExpand& request) {
    const auto found = findIn(_currentLoadArr, request);
    if (found == _currentLoadArr.end()) return LogsManager::warn("这个请求不在运行队列里面.req:" + request._url);
    _currentLoadArr.erase(found);
}

void HttpRequestManager::checkDoCacheLoad() {
    if (_cacheLoadArr.empty()) return;
    // The copy keeps the request alive once it is erased, until startLoad has put it in the
    // running list.
    const std::shared_ptr<HttpRequestExpand> oldest = _cacheLoadArr.front();
    _cacheLoadArr.erase(_cacheLoadArr.begin());
    oldest->startLoad();
}

void HttpRequestManager::onGameDestory() {
    // The list is emptied before the loop, because cancel looks the request up and would otherwise
    // erase from the list being walked. As cancel starts no successor, the waiting list is left
    // alone.
    for (const auto& request : std::exchange(_currentLoadArr, {})) request->cancel();
}

void HttpRequestManager::cancelAll() {
    onGameDestory();
    for (const auto& request : std::exchange(_cacheLoadArr, {})) request->cancel();
}

bool HttpRequestManager::isRunning(const HttpRequestExpand& request) {
    return findIn(_currentLoadArr, request) != _currentLoadArr.end();
}

bool HttpRequestManager::removeWaiting(const HttpRequestExpand& request) {
    const auto found = findIn(_cacheLoadArr, request);
    if (found == _cacheLoadArr.end()) return false;
    _cacheLoadArr.erase(found);
    return true;
}

}  // namespace cb
