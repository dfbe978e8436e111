/*
 * Runs text requests and file downloads as routines on a scene object that belongs to the request.
 * A text request starts at once and reports a single time, while a download first needs a place in
 * the manager's running list or waits in its cache list. A finished download passes through
 * onDownloaded and keepBytes, and a failure goes to checkRetry, which either reports the error or
 * sets a timer that leads back to startLoad. Endings go through end, which frees the place and
 * resets webRequest; the routines take that null as the sign to stop.
 */
#include "framework/net/HttpRequestExpand.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/Scene.h"
#include "framework/bytes/CRCTools.h"
#include "framework/net/HttpRequestManager.h"
#include "framework/script/JSEnvExpand.h"
#include "framework/services/LogsManager.h"
#include "framework/services/MessageManager.h"
#include "framework/services/TimerManager.h"
#include "framework/utils/CommonUtil.h"
#include "framework/utils/EmptyBehaviour.h"
#include "framework/utils/FileTools.h"

namespace cb {

namespace {

constexpr const char* acceptLanguage = "zh-CN,zh;q=0.9";
// At the default interval of 300 ms this many repeats last about 347 days, so a progress timer
// ends by being removed, not by running out.
constexpr uint32_t progressRepeatCount = 99'999'999;
/// The network tip goes to the scripts on a request's second failure, and at most once in this time.
constexpr int64_t tipIntervalMs = 1000;
constexpr int tipFailureCount = 2;

/// Runs `call`, then `end`, even when the call raises.
template <class Call, class End>
void callThenEnd(Call call, End end) {
    try {
        call();
    } catch (...) {
        end();
        throw;
    }
    end();
}

}  // namespace

HttpRequestExpand::HttpRequestExpand() {
    SceneObject& host = Scene::create("HttpRequestExpand");
    obj = host;
    childComp = host.addComponent<EmptyBehaviour>();
}

HttpRequestExpand::~HttpRequestExpand() {
    if (obj) obj->destroy();
}

void HttpRequestExpand::requestHttp(std::string url, std::string method, std::string jsonParam, HttpTextBack callback,
                                    HttpTextBack errorBack, std::string expandParams, std::string head,
                                    std::string headKey) {
    _url = std::move(url);
    _method = std::move(method);
    _jsonParam = std::move(jsonParam);
    _callback = std::move(callback);
    _errorback = std::move(errorBack);
    _expandParams = std::move(expandParams);
    _head = std::move(head);
    _headKey = std::move(headKey);
    // A request that has ended has no component left, so nothing is started for it.
    if (!childComp) return;
    // Only this exact text is a GET: "GET" posts.
    childComp->startRoutine(_method == "get" ? getRoutine(shared(this)) : postRoutine(shared(this)));
}

void HttpRequestExpand::downLoadFile(std::string url, HttpDownLoadBack downLoadBack, HttpProgressBack loadProgress,
                                     HttpTextBack errorBack, std::string expandParams, std::string savePath) {
    _url = std::move(url);
    _downLoadBack = std::move(downLoadBack);
    _downLoadProgress = std::move(loadProgress);
    _errorback = std::move(errorBack);
    _expandParams = std::move(expandParams);
    _savePath = std::move(savePath);
    // With a limit of 10, the eleventh download waits. The waiting list holds a shared pointer,
    // which keeps the request alive until its turn.
    if (std::ssize(HttpRequestManager::_currentLoadArr) < HttpRequestManager::maxThreadNums) {
        startLoad();
    } else {
        HttpRequestManager::_cacheLoadArr.push_back(shared(this));
    }
}

// Takes a place without looking at the limit, so callers must have made room: downLoadFile
// compares the counts, doRetry gives up its old place, and checkDoCacheLoad follows a removal.
void HttpRequestExpand::startLoad() {
    if (_isDestroyed) return;
    HttpRequestManager::_currentLoadArr.push_back(shared(this));
    if (_downLoadProgress) {
        TimerManager::instance().add({this, &HttpRequestExpand::onDownLoadProgress}, this, progressIntervalMs,
                                     progressRepeatCount);
    }
    childComp->startRoutine(downloadRoutine(shared(this)));
}

void HttpRequestExpand::destory() {
    end(true);
}

void HttpRequestExpand::cancel() {
    end(false);
}

void HttpRequestExpand::end(bool letNextStart) {
    // A callback may end its own request before callThenEnd does so again; the second call stops
    // here.
    if (std::exchange(_isDestroyed, true)) return;
    // The place is given up before the next download starts, so the running list does not grow
    // past its size. A download that is between two tries still counts as running.
    if (HttpRequestManager::isRunning(*this)) {
        HttpRequestManager::removeRequest(*this);
        if (letNextStart) HttpRequestManager::checkDoCacheLoad();
    } else {
        HttpRequestManager::removeWaiting(*this);
    }
    // Both timers point at this object, so they have to go with it.
    TimerManager::instance().removeByCallBack(this, {this, &HttpRequestExpand::onDownLoadProgress});
    TimerManager::instance().removeByCallBack(this, {this, &HttpRequestExpand::doRetry});
    webRequest.reset();
    childComp = nullptr;
    if (obj) obj->destroy();
    obj = nullptr;
}

// The delay grows by a second for every three failures, up to five seconds. One failure gives 100
// ms, 2 and 3 give 1000, 4 gives ceil(4 / 3) = 2 steps or 2000, and from 13 on it stays at 5000.
int HttpRequestExpand::getDelayTryTime(int failures) {
    constexpr int firstDelayMs = 100;
    constexpr float failuresPerStep = 3;
    constexpr float lastStep = 5;
    constexpr int msPerStep = 1000;
    if (failures <= 1) return firstDelayMs;
    return static_cast<int>(std::min(std::ceil(static_cast<float>(failures) / failuresPerStep), lastStep)) * msPerStep;
}

Routine HttpRequestExpand::getRoutine(std::shared_ptr<HttpRequestExpand> /*self*/) {
    webRequest = std::make_shared<HttpRequest>(_url, "GET");
    if (!_head.empty()) webRequest->setHeader(_headKey, _head);
    webRequest->setHeader("Accept-Language", acceptLanguage);
    if (!_jsonParam.empty()) webRequest->setBody(_jsonParam);
    webRequest->send();
    co_await awaitAnswer();
    // Null here means that the request was ended during the wait, so no callback is due.
    if (webRequest) checkResult();
}

Routine HttpRequestExpand::postRoutine(std::shared_ptr<HttpRequestExpand> /*self*/) {
    webRequest = std::make_shared<HttpRequest>(_url, "POST");
    if (!_jsonParam.empty()) webRequest->setBody(_jsonParam);
    webRequest->setHeader("Accept-Language", acceptLanguage);
    if (!_head.empty()) webRequest->setHeader(_headKey, _head);
    webRequest->send();
    co_await awaitAnswer();
    if (webRequest) checkResult();
}

Routine HttpRequestExpand::downloadRoutine(std::shared_ptr<HttpRequestExpand> /*self*/) {
    webRequest = std::make_shared<HttpRequest>(_url, "GET");
    webRequest->setTimeoutMs(downloadTimeoutMs);
    webRequest->send();
    co_await awaitAnswer();
    if (webRequest) onDownloaded();
}

// Looks at webRequest anew each frame, because end can reset it while this waits.
Routine HttpRequestExpand::awaitAnswer() {
    while (webRequest && !webRequest->isDone()) co_await NextFrame();
}

void HttpRequestExpand::checkResult() {
    // A reference of its own keeps the answer alive if the callback ends the request, since the
    // body is passed on by reference.
    const std::shared_ptr<HttpRequest> request = webRequest;
    callThenEnd(
        [&] {
            // Without a script environment neither callback is called, but the request is still
            // ended.
            if (!JSEnvExpand::isEnvExist()) return;
            if (request->result() != HttpRequest::Result::Success) {
                LogsManager::errorTag("httperror", request->error() + "\n" + request->body());
                _errorback(request->error(), _expandParams);
            } else {
                _callback(request->body(), _expandParams);
            }
        },
        [this] { destory(); });
}

void HttpRequestExpand::onDownloaded() {
    // Progress stops before the result is looked at; a retry adds the timer again in startLoad.
    TimerManager::instance().removeByCallBack(this, {this, &HttpRequestExpand::onDownLoadProgress});
    const std::shared_ptr<HttpRequest> request = webRequest;
    if (request->result() != HttpRequest::Result::Success) return checkRetry(request->error());

    LogsManager::echo("加载文件完成:" + _url);
    // A success without a body is reported as an error at once and does not count as a failure to
    // retry.
    if (!request->hasBody()) {
        return callThenEnd(
            [&] {
                _errorback(request->error(), _expandParams);
                LogsManager::echo("__数据为kong");
            },
            [this] { destory(); });
    }
    // On false, checkRetry has already set the next try or ended the request.
    if (!keepBytes(request->body())) return;
    callThenEnd(
        [&] {
            _downLoadBack(request, _expandParams);
            // Counted after the callback, so a download whose callback raises is not included.
            ++_tryNums;
        },
        [this] { destory(); });
}

bool HttpRequestExpand::keepBytes(const std::string& bytes) {
    if (downLoadCrc && !downLoadCrc->empty()) {
        // The expected text is the checksum in decimal: a CRC of 0xFF matches "255", not "ff".
        const std::string crc = std::to_string(CRCTools::GetCRC32(bytesOf(bytes)));
        if (*downLoadCrc != crc) {
            checkRetry("fileerror");
            LogsManager::errorTag("crcCheckError",
                                  fmt::format("文件校验失败,crc:{0} _ {1} url:{2}", *downLoadCrc, crc, _url));
            return false;
        }
    }
    if (_savePath.empty()) return true;
    try {
        // Saved before the success callback runs, so the callback can count on the file being
        // there.
        FileTools::saveFileByBytes(bytesOf(bytes), _savePath, "");
    } catch (const std::exception& failure) {
        checkRetry(fmt::format("{}:{}", saveError, failure.what()), true);
        return false;
    }
    return true;
}

// Counts the failure, then gives up or plans the next try. With maxTryLoadCount at 1, the first
// failure is retried and the second is reported. A failed save raises both counts, so with
// maxSaveRetryCount at 2 the third one ends the download even where retries are otherwise endless.
void HttpRequestExpand::checkRetry(std::string errorStr, bool isSaveFailure) {
    ++_tryLoadCount;
    _saveFailCount += isSaveFailure ? 1 : 0;
    if ((maxTryLoadCount >= 0 && _tryLoadCount > maxTryLoadCount) || _saveFailCount > maxSaveRetryCount) {
        return callThenEnd([&] { _errorback(errorStr, _expandParams); }, [this] { destory(); });
    }

    // The network tip is for the network: a full disk is its caller's to tell.
    const int64_t now = CommonUtil::GetTimeMiniStamp();
    // This is reached only when a second failure is still to be retried, so maxTryLoadCount must
    // be negative or at least 2 for the tip to appear.
    if (!isSaveFailure && _tryLoadCount == tipFailureCount && now - lastCallTipsTime > tipIntervalMs) {
        lastCallTipsTime = now;
        MessageManager::callTsByJsData("EVENT_SHOWTIPS", Json::object({{"tips", "#tid_network_error2"}}));
    }
    const int delay = getDelayTryTime(_tryLoadCount);
    LogsManager::echo(fmt::format("_重试下载,{0},delay:{1},次数:{2},error:{3},maxTryLoadCount:{4}", _url, delay,
                                  _tryLoadCount, errorStr, maxTryLoadCount));
    // The request stays in the running list during the delay, so it keeps its place from the
    // waiting ones.
    TimerManager::instance().setTimeout({this, &HttpRequestExpand::doRetry}, this, delay);
}

void HttpRequestExpand::doRetry() {
    if (_isDestroyed) return;
    // startLoad adds the request to the running list again, so the old entry has to go first or it
    // would be listed twice.
    HttpRequestManager::removeRequest(*this);
    webRequest.reset();
    startLoad();
}

void HttpRequestExpand::onDownLoadProgress() {
    // The timer is added before the routine creates the web request, so there may be nothing to
    // report yet.
    if (!webRequest || !_downLoadProgress) return;
    _downLoadProgress(static_cast<double>(webRequest->downloadedBytes()), webRequest->downloadProgress());
}

}  // namespace cb
