/*
 * Fetches a list of asset bundles into the local bundle folder and enters each in the version
 * table. Every entry gets its own request, which carries the entry's index as text so that the
 * answer can be matched to it. Files already on disk and finished downloads both end in
 * `upDateOneBundleInfo`, which counts them and reports progress or completion. A failed download
 * is tried again after a delay, but an error that starts with `saveError` stops them all and is
 * reported once.
 */
#include "framework/update/AssetRemoteLoad.h"

#include <fmt/format.h>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Files.h"
#include "engine/core/Numbers.h"
#include "framework/bytes/CRCTools.h"
#include "framework/net/HttpRequestExpand.h"
#include "framework/net/HttpRequestManager.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"
#include "framework/services/TimerManager.h"
#include "framework/update/VersionManager.h"

namespace cb {

namespace {

/// A file that an interrupted run left whole. One cut short, or damaged since, is fetched again.
bool holdsBundle(const std::string& file, const std::string& crc) {
    const std::optional<std::string> bytes = readFile(file);
    // Without a checksum, any file that can be read will do. Otherwise `crc` has to be the decimal
    // text of the CRC32, since the two are compared as strings.
    return bytes && (crc.empty() || std::to_string(CRCTools::GetCRC32(bytesOf(*bytes))) == crc);
}

}  // namespace

void AssetRemoteLoad::startLoad(CommonCallBack0 callBack, Delegate<void(const Json&)> progressCall,
                                std::vector<BundleLoadEntry> loadList, int64_t totalSize) {
    loadCompleteCallBack = std::move(callBack);
    loadProgressCallBack = std::move(progressCall);
    willLoadList = std::move(loadList);
    // A retry replaces the request at its entry's index, so every slot has to exist before the
    // first load.
    _requests.assign(willLoadList.size(), nullptr);
    _totalLoadSize = static_cast<float>(totalSize);
    progressData = Json::object();
    // Comes last, because an entry found on disk is counted during this loop. If all of them are
    // there, the completion callback runs before this method returns.
    for (int index = 0; index < std::ssize(willLoadList); ++index) loadOneBundle(index);
}

bool AssetRemoteLoad::isIndexInList(int index) const {
    // This also turns away the -1 that callers use when the index text is no number.
    if (index >= 0 && index < std::ssize(willLoadList)) return true;
    LogsManager::errorTag("bundleIndexError", fmt::format("加载序号错误:{0}", index));
    return false;
}

void AssetRemoteLoad::loadOneBundle(int index) {
    // After a failure nothing new starts, be it the rest of the loop in `startLoad` or a retry.
    if (_hasFailed || !isIndexInList(index)) return;
    const auto& [name, path, size, crc] = willLoadList[index];
    const std::string savePath = ResourceManager::persistentBundlePath + path + ResourceManager::bundleSuffixName;
    if (holdsBundle(savePath, crc)) {
        LogsManager::echo("_本地存在这个文件,不用重新下载", savePath);
        return upDateOneBundleInfo(index);
    }

    const auto request = std::make_shared<HttpRequestExpand>();
    request->maxTryLoadCount = -1;
    request->downType = HttpRequestExpand::downTypeBundle;
    request->downLoadCrc = crc;
    // Stored before the download starts, so that `stopDownloads` can reach it from then on.
    _requests[index] = request;
    request->downLoadFile(VersionManager::getCdnBundlePath(path), {this, &AssetRemoteLoad::oneBundleLoadBack}, {},
                          {this, &AssetRemoteLoad::onBundleLoadError}, std::to_string(index), savePath);
}

void AssetRemoteLoad::oneBundleLoadBack(const std::shared_ptr<HttpRequest>& webRequest,
                                        const std::string& expandParams) {
    const int index = parseInt(expandParams).value_or(-1);
    if (!isIndexInList(index)) return;
    if (VersionManager::packageResKind == VersionManager::package_res_onlysrc) {
        const std::string& name = willLoadList[index][0];
        const bool isManifest = name == GameConstants::BUNDLE_MANIFEST;
        if (isManifest) LogsManager::echo("这是BUNDLE_MANIFEST ab包");
        // The manifest is read from its first byte, any other bundle from `AB_CONFUSE_LENGTH`
        // bytes in.
        const size_t offset = isManifest ? 0 : GameConstants::AB_CONFUSE_LENGTH;
        const Handle<LoadAssetBundle> loader = ResourceManager::Instance().bundleManager;
        if (auto bundle = AssetBundle::loadFromMemory(webRequest->body(), offset); bundle && loader) {
            loader->cacheBundleMap[name] = std::move(bundle);
        }
    }
    upDateOneBundleInfo(index);
}

void AssetRemoteLoad::upDateOneBundleInfo(int index) {
    if (!isIndexInList(index)) return;
    const auto& [name, path, size, crc] = willLoadList[index];
    Json member = VersionManager::_versionJsonMap.find(name);
    if (member.isNull()) {
        member = Json::object();
        VersionManager::_versionJsonMap.set(name, member);
    }
    member.set("path", path);
    member.set("type", VersionManager::RESTYPE_Cache);
    // A size that is no number counts as 0, here and in the sum of loaded sizes below.
    member.set("size", parseInt(size).value_or(0));
    member.set("crc", crc);

    ++_currentLoadIndex;
    _currentLoadSize += member.find("size").asLong();
    // The last entry reports completion and no progress: counting three entries from 0, the
    // progress callback gets 1 and 2, and the third calls `loadCompleteCallBack`. Both calls come
    // after the counts and the version table are up to date.
    if (_currentLoadIndex == std::ssize(willLoadList)) return loadCompleteCallBack();
    if (!loadProgressCallBack) return;
    progressData.set("num1", _currentLoadIndex);
    progressData.set("num2", std::ssize(willLoadList));
    progressData.set("size1", _currentLoadSize);
    progressData.set("size2", _totalLoadSize);
    loadProgressCallBack(progressData);
}

void AssetRemoteLoad::onBundleLoadError(const std::string& errorstr, const std::string& expandParams) {
    if (_hasFailed) return;
    if (errorstr.starts_with(HttpRequestExpand::saveError)) {
        // Set before the downloads are stopped, so that an error one of them reports while being
        // cancelled ends at the check above, and `loadFailCallBack` runs only once.
        _hasFailed = true;
        stopDownloads();
        return loadFailCallBack(errorstr);
    }
    const int index = parseInt(expandParams).value_or(-1);
    // Passing `this` as the owner is what lets `stopDownloads` find the waiting retries.
    TimerManager::instance().setTimeout({this, &AssetRemoteLoad::retryBundle}, this, noDataRetryDelayMs, {index});
}

void AssetRemoteLoad::retryBundle(const Values& args) {
    loadOneBundle(args.at(0).asInt());
}

void AssetRemoteLoad::stopDownloads() {
    // Each call removes one timer at most, and several bundles may be waiting for a retry, so this
    // repeats until none is left.
    while (TimerManager::instance().removeByObject(this)) {
    }
    // Those that wait go first, so that none of them takes the place of a running one that ends.
    for (const auto& request : _requests) {
        if (request && !HttpRequestManager::isRunning(*request)) request->cancel();
    }
    // The list is swapped out, so `_requests` is already empty while the requests are being
    // destroyed.
    for (const auto& request : std::exchange(_requests, {})) {
        if (request) request->destory();
    }
}

}  // namespace cb
