/*
 * Publishes HTTP requests and the version setter to scripts. bindUpdate hands the module to
 * bindHttp, which registers HttpRequest as a read-only view of a request and HttpRequestExpand as
 * the object a script creates to send or download. Lambdas convert between script values and the
 * native types.
 */
#include "bindings/Bindings.h"
#include "engine/core/Strings.h"
#include "engine/net/HttpRequest.h"
#include "engine/script/Binder.h"
#include "framework/bytes/Bytes.h"
#include "framework/net/HttpRequestExpand.h"
#include "framework/update/VersionManager.h"

namespace cb {

namespace {

void bindHttp(ScriptModule& module) {
    // Nothing here has a setter. Each read of data copies the whole body and each read of text
    // converts it again, so a script should keep the result instead of reading it in a loop.
    // downloadedBytes becomes a double, which is exact up to 2^53 bytes.
    module.type<HttpRequest>("HttpRequest")
        .property("isDone", &HttpRequest::isDone)
        .property("error", &HttpRequest::error)
        .property("responseCode", &HttpRequest::responseCode)
        .property("text", [](const HttpRequest& self) { return textOf(bytesOf(self.body())); })
        .property("data", [](const HttpRequest& self) { return Bytes(self.body().begin(), self.body().end()); })
        .property("downloadedBytes",
                  [](const HttpRequest& self) { return static_cast<double>(self.downloadedBytes()); })
        .property("downloadProgress", &HttpRequest::downloadProgress);

    module.type<HttpRequestExpand>("HttpRequestExpand")
        .constructor<>()
        .method("requestHttp",
                [](HttpRequestExpand& self, std::string url, const OptionalText& method, const OptionalText& jsonParam,
                   HttpTextBack callback, HttpTextBack errorBack, const OptionalText& expandParams,
                   const OptionalText& head, const OptionalText& headKey) {
                    // Optional texts get their fallback here, so requestHttp can't tell an omitted
                    // argument from the fallback itself. The URL and callbacks are this lambda's
                    // own copies, so they can be moved on.
                    self.requestHttp(std::move(url), method.value_or(""), jsonParam.value_or(""), std::move(callback),
                                     std::move(errorBack), expandParams.value_or(""), head.value_or(""),
                                     headKey.value_or(""));
                })
        .method(
            "downLoadFile",
            [](HttpRequestExpand& self, std::string url, HttpDownLoadBack downLoadBack, HttpProgressBack loadProgress,
               HttpTextBack errorBack, const OptionalText& expandParams, const OptionalText& savePath) {
                // Arguments go by position: the callback for the finished download comes first,
                // then progress, then errors.
                self.downLoadFile(std::move(url), std::move(downLoadBack), std::move(loadProgress),
                                  std::move(errorBack), expandParams.value_or(""), savePath.value_or(""));
            })
        .method("destory", &HttpRequestExpand::destory)
        .field("maxTryLoadCount", &HttpRequestExpand::maxTryLoadCount);

    module.statics("VersionManager").function("setCurrentVersion", &VersionManager::setCurrentVersion);
}

}  // namespace

void bindUpdate(ScriptModule& module) {
    bindHttp(module);
}

}  // namespace cb
