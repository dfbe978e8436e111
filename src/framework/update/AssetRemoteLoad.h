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

/// One update run: downloads each changed bundle into the writable bundle folder, checked by its CRC, records it in
/// the version map, reports progress after each bundle but the last, and calls back once the last is stored.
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
    float _totalLoadSize = 0;

    /// Starts every bundle within the call; those already on disk finish within it too.
    void startLoad(CommonCallBack0 callBack, Delegate<void(const Json&)> progressCall,
                   std::vector<BundleLoadEntry> loadList, int64_t totalSize);
    void loadOneBundle(int index);
    void upDateOneBundleInfo(int index);
    void oneBundleLoadBack(const std::shared_ptr<HttpRequest>& webRequest, const std::string& expandParams);
    /// Comes only for an answer without data, since the downloads never give up: the bundle is fetched again.
    void onBundleLoadError(const std::string& errorstr, const std::string& expandParams);

private:
    bool isIndexInList(int index) const;
    void retryBundle(const Values& args);
};

}  // namespace cb
