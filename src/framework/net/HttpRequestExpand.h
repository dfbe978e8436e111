#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Routine.h"

namespace cb {

class EmptyBehaviour;
class SceneObject;

using HttpTextBack = Delegate<void(const std::string& text, const std::string& expandParams)>;
using HttpDownLoadBack = Delegate<void(const std::shared_ptr<HttpRequest>& request, const std::string& expandParams)>;
using HttpProgressBack = Delegate<void(double receivedBytes, double fraction)>;

/// One HTTP request: a text request (GET or POST) whose answer goes to a callback, or a file download that waits
/// behind `HttpRequestManager::maxThreadNums` others, is retried with growing delays, optionally checked against a CRC
/// text and saved. It runs as a routine on a scene object of its own, which `destory` removes; a destroyed request is
/// not used again.
class HttpRequestExpand : public Object {
public:
    /// A download that ends without an answer after this long has failed; text requests wait for ever.
    static inline int64_t downloadTimeoutMs = 30'000;
    /// How often a download's progress is reported.
    static inline int progressIntervalMs = 300;
    /// When the network tip was last sent, in milliseconds since the epoch.
    static inline int64_t lastCallTipsTime = 0;
    /// Downloads that have succeeded.
    static inline int32_t _tryNums = 0;

    static constexpr int downTypeBundle = 1;
    /// A download whose file cannot be saved, as on a full disk, is tried again at most this often, whatever
    /// `maxTryLoadCount` allows, since trying on would never end.
    static inline int32_t maxSaveRetryCount = 2;
    /// How the error text of a download whose file could not be saved begins.
    static constexpr std::string_view saveError = "savefileerror";

    HttpRequestExpand();
    ~HttpRequestExpand() override;

    /// GET when `method` is exactly "get", else POST. Not timed out and not retried.
    void requestHttp(std::string url, std::string method, std::string jsonParam, HttpTextBack callback,
                     HttpTextBack errorBack, std::string expandParams, std::string head, std::string headKey);
    /// Saved to `savePath` unless that is empty.
    void downLoadFile(std::string url, HttpDownLoadBack downLoadBack, HttpProgressBack loadProgress,
                      HttpTextBack errorBack, std::string expandParams, std::string savePath);
    void startLoad();
    /// Ends the request where it is, silently, and gives up its place among the running downloads.
    void destory();
    /// Like `destory`, but lets no waiting download take the place.
    void cancel();

    /// Milliseconds before the next try, after `failures` failures.
    static int getDelayTryTime(int failures);

    std::string _url;
    std::string _method;
    std::string _head;
    HttpTextBack _callback;
    HttpTextBack _errorback;
    std::string _jsonParam;
    std::string _headKey;
    int32_t downType = 2;
    Handle<SceneObject> obj;
    Handle<EmptyBehaviour> childComp;
    HttpDownLoadBack _downLoadBack;
    HttpProgressBack _downLoadProgress;
    std::shared_ptr<HttpRequest> webRequest;
    std::string _expandParams;
    std::string _savePath;
    int32_t _tryLoadCount = 0;
    /// Retries allowed; a negative number allows them without end.
    int32_t maxTryLoadCount = 1;
    /// Empty: the download is not checked.
    std::optional<std::string> downLoadCrc;

private:
    // Each routine holds `self`, so that the request lives for as long as it runs.
    Routine getRoutine(std::shared_ptr<HttpRequestExpand> self);
    Routine postRoutine(std::shared_ptr<HttpRequestExpand> self);
    Routine downloadRoutine(std::shared_ptr<HttpRequestExpand> self);
    Routine awaitAnswer();

    void checkResult();
    void onDownloaded();
    /// False, after a retry is set up, when the bytes may not be kept.
    bool keepBytes(const std::string& bytes);
    void checkRetry(std::string errorStr, bool isSaveFailure = false);
    void doRetry();
    void onDownLoadProgress();
    /// Gives up the place among the running downloads, to the oldest waiting one when `letNextStart`.
    void end(bool letNextStart);

    bool _isDestroyed = false;
    int32_t _saveFailCount = 0;
};

}  // namespace cb
