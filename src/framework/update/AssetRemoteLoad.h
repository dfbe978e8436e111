#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/net/HttpRequest.h"
#include "framework/CallBacks.h"
#include "framework/update/VersionConst.h"

namespace cb {

class HttpRequestExpand;

/// One update run: downloads each changed bundle into the writable bundle folder, checked by its CRC, records it in
/// the version map, reports progress after each bundle but the last, and calls back once the last is stored. Network
/// failures are retried without end; a bundle that cannot be stored ends the run, with `loadFailCallBack`.
class AssetRemoteLoad : public Object {
public:
    /// After a download that ended without any data, the bundle is fetched again this much later.
    static inline int noDataRetryDelayMs = 1000;

    std::vector<BundleLoadEntry> willLoadList;
    /// Bundles finished so far, in the order they finished.
    int32_t _currentLoadIndex = 0;
    int64_t _currentLoadSize = 0;
    CommonCallBack0 loadCompleteCallBack;
    /// {"num1": bundles done, "num2": bundles in all, "size1": bytes done, "size2": bytes in all}, updated in place.
    Json progressData;
    Delegate<void(const Json&)> loadProgressCallBack;
    /// Called once, with the error, when a bundle cannot be stored; the downloads still under way are stopped.
    Delegate<void(const std::string&)> loadFailCallBack;
    float _totalLoadSize = 0;

    /// Starts every bundle within the call; those already on disk finish within it too.
    void startLoad(CommonCallBack0 callBack, Delegate<void(const Json&)> progressCall,
                   std::vector<BundleLoadEntry> loadList, int64_t totalSize);
    void loadOneBundle(int index);
    void upDateOneBundleInfo(int index);
    void oneBundleLoadBack(const std::shared_ptr<HttpRequest>& webRequest, const std::string& expandParams);
    /// Comes for an answer without data, after which the bundle is fetched again, and for a file that cannot be saved,
    /// which ends the run.
    void onBundleLoadError(const std::string& errorstr, const std::string& expandParams);

private:
    bool isIndexInList(int index) const;
    void retryBundle(const Values& args);
    void stopDownloads();

    /// The latest download of each bundle, by its index: one fetched again replaces the one that ended, so a bundle
    /// that keeps coming without data holds one download however long the run goes on.
    std::vector<std::shared_ptr<HttpRequestExpand>> _requests;
    bool _hasFailed = false;
};

}  // namespace cb
