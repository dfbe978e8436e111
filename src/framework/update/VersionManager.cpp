/*
 * Chooses the bundle list that a start runs on, and moves the application to a newer list when one
 * is announced. initVersionInfo reads the build information first, since the installed version and
 * the cache file's name come from it, and then puts the cached or the packaged list in use.
 * setCurrentVersion opens a check: onVersionBack compares the fetched list with the one in use and
 * hands the changed bundles to AssetRemoteLoad. Paths without a restart end in
 * onFinalBundleLoadEnd, which reports the state and starts a waiting check. The steps share static
 * state, so one check runs at a time.
 */
#include "framework/update/VersionManager.h"

#include <cmath>
#include <filesystem>
#include <utility>

#include <fmt/format.h>

#include "engine/assets/TextAsset.h"
#include "engine/core/Numbers.h"
#include "framework/net/HttpRequestExpand.h"
#include "framework/resources/ResourceCommonConst.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"
#include "framework/services/MessageManager.h"
#include "framework/update/AssetRemoteLoad.h"
#include "framework/utils/FileTools.h"
#include "framework/utils/TableUtils.h"

namespace cb {

namespace {

Json developmentBuildInfo() {
    return Json::object({{"CDN_URL", "http://127.0.0.1:8080"},
                         {"UPGRADE_PATH", "web_cn"},
                         {"APP_BUILD_NUM", "0"},
                         {"APP_DEPLOYMENT", "dev"}});
}

std::shared_ptr<TextAsset> loadBuildInfo() {
    if (auto file = Resources::load<TextAsset>("AppBuildInfo")) return file;
    LogsManager::echo("_AppBuildInfo没有找到对应配置_");
    return Resources::load<TextAsset>("AppBuildInfo.txt");
}

constexpr const char* versionListFolder = "/Assets/AssetsBoundles/";

/// A path below the bundle folder: relative, and never out of it.
bool isSafeBundlePath(std::string_view path) {
    // The explicit length 2 keeps the NUL in the searched set; as a plain C string the set would
    // end after the backslash.
    if (path.empty() || path.starts_with('/') || path.find_first_of(std::string_view("\\\0", 2)) != path.npos) {
        return false;
    }
    // Whole segments are compared, so "ui/a..b" passes while "ui/../b" is refused.
    for (const std::string& segment : split(path, "/")) {
        if (segment == "..") return false;
    }
    return true;
}

// 1024 passes; 1024.5, -1 and the text "1024" do not. A NaN fails the comparisons too.
bool isSoundSize(const Json& size) {
    const double bytes = size.asDouble();
    return size.isNumber() && bytes >= 0 && bytes <= INT32_MAX && bytes == std::floor(bytes);
}

/// Why the list, or its "map", cannot be used; empty when it can.
std::string faultOf(const Json& list) {
    const Json map = list.find("map");
    if (!map.isObject()) return "the version list has no map";
    for (int i = 0; i < map.size(); ++i) {
        const Json member = map[i];
        if (!isSafeBundlePath(member.find("path").asString())) {
            return fmt::format("the version list gives \"{}\" a bad path", map.keyAt(i));
        }
        if (!isSoundSize(member.find("size"))) {
            return fmt::format("the version list gives \"{}\" a bad size", map.keyAt(i));
        }
    }
    return "";
}

/// Null when the file is missing, empty or no sound version list.
VersionList readList(std::string_view folder, std::string_view fileName) {
    // An unreadable file goes on as empty text, so the one test below covers a missing file and a
    // malformed list alike.
    const Json list = TableUtils::jsonStrToObj(FileTools::getFileStr(folder, fileName).value_or(""));
    return faultOf(list).empty() ? list : Json();
}

/// Why the downloaded files that the list names cannot be trusted: one is missing, or not of the size the list says.
/// Empty when they can. Storage can lose files, and a user can clear them.
std::string faultOfDownloads(const Json& map) {
    for (int i = 0; i < map.size(); ++i) {
        const Json member = map[i];
        if (member.find("type").asInt() == VersionManager::RESTYPE_LOCAL) continue;
        const std::string file =
            ResourceManager::persistentBundlePath + member.find("path").asString() + ResourceManager::bundleSuffixName;
        // With an error code, file_size reports a missing file here instead of throwing. It asks
        // for the length alone and reads no content, which keeps the start quick with many
        // bundles.
        std::error_code error;
        const uintmax_t bytes = std::filesystem::file_size(file, error);
        if (error) return fmt::format("the file of \"{}\" is missing", map.keyAt(i));
        // Compares the unsigned length with the signed size by value, without a conversion that
        // could change either.
        if (std::cmp_not_equal(bytes, member.find("size").asLong())) {
            return fmt::format("the file of \"{}\" has {} bytes, not {}", map.keyAt(i), bytes,
                               member.find("size").asLong());
        }
    }
    return "";
}

void reportState(int state) {
    MessageManager::callTsByJsData(VersionConst::VERSIONUPDATE_STATUS, Json::object({{"state", state}}));
}

}  // namespace

void VersionManager::initVersionInfo() {
    versionCheckState = 0;
    // Cleared before the lists are read, because applyCachedVersionInfo may set it again.
    _downloadsSetAside = false;
    _remoteLoad = nullptr;
    _isChecking = false;
    _waitingVersion.reset();
    readBuildInfo();
    localAppVersion = _appInfo.find("APP_BUILD_NUM").asString();
    initVersionJsonMap();
}

void VersionManager::readBuildInfo() {
    const std::shared_ptr<TextAsset> file = loadBuildInfo();
    if (file) LogsManager::echo("__AppBuildInfo:" + file->text);
    _appInfo = file ? TableUtils::jsonStrToObj(file->text) : developmentBuildInfo();
    cdn_url = _appInfo.find("CDN_URL").asString();
    // Tested ahead of the address, so the development values keep their CDN address without the
    // upgrade path.
    if (!file) {
        LogsManager::echo("_没有找到本地配置文件,可能是调试包");
    } else if (containsText(cdn_url, localNetworkPrefix)) {
        LogsManager::echo("___cdn_url---isLocal");
    } else {
        LogsManager::echo("__cdn_url--isRemote");
        cdn_url += "/" + _appInfo.find("UPGRADE_PATH").asString();
    }
}

void VersionManager::initVersionJsonMap() {
    if (!applyCachedVersionInfo()) applyLocalVersionInfo();
    // Other kinds of package wait with this until onFinalBundleLoadEnd, when the check has settled
    // which files are in use.
    if (packageResKind == package_res_all) onJsonMapInitEnd();
}

bool VersionManager::applyCachedVersionInfo() {
    const Json list = readList(ResourceManager::persistentDataPath, getCacheVersionStr());
    if (list.isNull()) return false;
    const Json version = list.find("version");
    if (!parseLong(version.asString())) return false;
    // With version 12 installed, a cached 9 is passed over, while a cached 12 or 13 is used.
    if (version.asLong() < TableUtils::getStringToInt(localAppVersion)) {
        LogsManager::echo(fmt::format("缓存的版本号比本地版本号小,可能是覆盖安装,localVer:{}__cacheVer:{}",
                                      localAppVersion, version.asString()));
        return false;
    }
    // Comes after the version test, so a cache older than the installation does not mark the
    // downloads for another fetch.
    if (const std::string fault = faultOfDownloads(list.find("map")); !fault.empty()) {
        LogsManager::warn("The cached version list is set aside and the packaged version starts, since " + fault);
        _downloadsSetAside = true;
        return false;
    }
    currentAppVersion = version.asString();
    useList(list);
    return true;
}

void VersionManager::applyLocalVersionInfo() {
    currentAppVersion = targetVersion = localAppVersion;
    Json list = readList(ResourceManager::versionPath, getVersionFileName(localAppVersion));
    if (list.isNull()) {
        // An empty map sends getRealBundlePath to the packaged folder for every name, and makes
        // setCurrentVersion fetch a list even when the number has not risen.
        list = Json::object({{"map", Json::object()}});
        LogsManager::echo("本地没有版本控制文件,说明资源都是走cdn");
    }
    list.set("version", currentAppVersion);
    useList(list);
    // A Json copy refers to the same member, so this marks the map itself. The mark is what
    // getRealBundlePath and faultOfDownloads go by.
    for (const Json member : _versionJsonMap) member.set("type", RESTYPE_LOCAL);
}

void VersionManager::setAsideDownloads() {
    _downloadsSetAside = true;
    ResourceManager& resources = ResourceManager::Instance();
    // The loader is reset before the list changes, so that it does not carry bundles of the
    // downloaded version into the packaged one.
    if (resources.bundleManager) resources.bundleManager->Init();
    applyLocalVersionInfo();
    if (packageResKind == package_res_all) onJsonMapInitEnd();
}

bool VersionManager::isDownloaded(std::string_view bundle) {
    const Json member = _versionJsonMap.find(bundle);
    return !member.isNull() && member.find("type").asInt() != RESTYPE_LOCAL;
}

void VersionManager::useList(const Json& list) {
    _versionJsonData = list;
    _versionJsonMap = list.find("map");
}

void VersionManager::onJsonMapInitEnd() {
    ResourceManager& resources = ResourceManager::Instance();
    if (resources.bundleManager) resources.bundleManager->SetManifestFile();
    // Unreadable scripts leave nothing to warm up for: downloaded ones are set aside, and without packaged ones the
    // start ends.
    if (!ResourceManager::hasFirstModule()) {
        // This also ends the recursion through setAsideDownloads: after it, the map's members are
        // all marked as packaged, so a second pass returns here.
        if (!isDownloaded(ResourceCommonConst::bundle_script)) return;
        LogsManager::warn("The downloaded scripts cannot be read, so the packaged version starts:",
                          getRealBundlePath(ResourceCommonConst::bundle_script));
        return setAsideDownloads();
    }
    resources.preloadShader();
}

std::string VersionManager::getRealBundlePath(std::string_view resName) {
    if (_versionJsonMap.isNull()) LogsManager::echo("___version还没初始化--");
    const Json member = _versionJsonMap.find(resName);
    // A bundle that the map does not name is looked for in the packaged folder under its own name.
    // A downloaded one with the path "ui/main_2" is the file "ui/main_2" plus the suffix in the
    // writable folder.
    const bool isPackaged = member.isNull() || member.find("type").asInt() == RESTYPE_LOCAL;
    const std::string& folder =
        isPackaged ? ResourceManager::localAssetBundlePath : ResourceManager::persistentBundlePath;
    const std::string path = member.isNull() ? std::string(resName) : member.find("path").asString();
    return folder + path + ResourceManager::bundleSuffixName;
}

std::string VersionManager::getCdnBundlePath(std::string_view path) {
    // No separator is put between BUNDLE_PATH and the path.
    return fmt::format("{}/Assets/{}{}{}", cdn_url, ResourceManager::BUNDLE_PATH, path,
                       ResourceManager::bundleSuffixName);
}

std::string VersionManager::getVersionFileName(std::string_view version) {
    // Version "7" ends the name in "_7.txt". The packaged list and the one on the CDN are both
    // found by this name.
    return fmt::format("version_{}_{}.txt", GameConstants::BUNDLE_MANIFEST, version);
}

std::string VersionManager::getCacheVersionStr() {
    const Json deployment = _appInfo.find("APP_DEPLOYMENT");
    // The deployment "dev" gives "cacheVersion_dev.txt", so deployments keep separate caches.
    // Needs the build information to have been read.
    return deployment.isNull() ? "cacheVersion.txt" : "cacheVersion_" + deployment.asString() + ".txt";
}

BundleLoadEntry VersionManager::getBundleLoadInfo(std::string_view bundle) {
    const Json member = _versionJsonMap.find(bundle);
    // The order must stay that of BundleLoadEntry, whose fields are told apart by position alone.
    return {std::string(bundle), member.find("path").asString(), member.find("size").asString(),
            member.find("crc").asString()};
}

void VersionManager::setCurrentVersion(std::string_view version) {
    if (_isChecking) {
        LogsManager::echo("A version check is under way; this one waits for its end:", version);
        // A later announcement overwrites an earlier one that still waits.
        _waitingVersion = std::string(version);
        return;
    }
    std::string announced(version == "1" ? "0" : version);
    std::optional<int64_t> newest = parseLong(announced);
    const std::optional<int64_t> current = parseLong(currentAppVersion);
    if (!newest || !current) {
        LogsManager::echo("The version is no whole number:", announced, currentAppVersion);
        versionCheckState = 0;
        return preloadAllLocalBundle();
    }
    // From version 0 the announced number is dropped, so the test below ends the check unless it
    // is forced, the map is empty or downloads were set aside.
    if (*current == 0) {
        newest = 0;
        announced = "0";
    }

    // Downloads that were set aside are fetched again at the next check, though the version stays the same.
    const bool isRefetch = _downloadsSetAside && *newest == *current;
    // With 7 in use, an announced 7 or 6 goes straight on and 8 fetches a list. An empty map has
    // nothing to run on, so it fetches whatever the number.
    if (*newest <= *current && !GameConstants::isForceCheckVersion && !_versionJsonMap.empty() && !isRefetch) {
        LogsManager::echo("版本没有变化直接进入游戏");
        versionCheckState = 0;
        return preloadAllLocalBundle();
    }
    LogsManager::echo("_版本有变化,old:" + currentAppVersion + ",new:" + announced);
    targetVersion = announced;
    // Set only once a request is due. The early returns above leave it false, and
    // onFinalBundleLoadEnd or a restart clears it.
    _isChecking = true;
    const auto request = std::make_shared<HttpRequestExpand>();
    request->downLoadFile(cdn_url + versionListFolder + getVersionFileName(announced), &VersionManager::onVersionBack,
                          {}, &VersionManager::onVersionLoadError, "", "");
}

void VersionManager::delayCheckVersion(const Value& /*obj*/) {
    // Taken as "0", so with a version above 0 in use, a list is fetched only when the check is
    // forced or the map is empty.
    setCurrentVersion("1");
}

void VersionManager::onVersionBack(const std::shared_ptr<HttpRequest>& webRequest,
                                   const std::string& /*expandParams*/) {
    std::string error;
    const Json list = Json::tryParse(webRequest->body(), &error);
    if (!error.empty()) return onVersionLoadError("the version list is no JSON: " + error, "");
    if (const std::string fault = faultOf(list); !fault.empty()) return onVersionLoadError(fault, "");

    // The run changes the list in use in place, so going back needs a deep copy. It is taken
    // before either branch below, since both can end in onBundleLoadFail.
    _listBeforeRun = _versionJsonData.clone();
    std::vector<BundleLoadEntry> entries = changedBundles(list.find("map"));
    if (entries.empty()) {
        LogsManager::echo("version版本发生变化, 但是没有bundle变化,可以直接进入游戏");
        // The new number is stored even without downloads; otherwise the same announcement would
        // fetch the list again at the next start.
        if (const std::string failure = onVersionUpdateEnd(); !failure.empty()) return onBundleLoadFail(failure);
        versionCheckState = 1;
        return preloadAllLocalBundle();
    }
    // Counted now, because the entries are moved away below.
    const size_t count = entries.size();
    _remoteLoad = std::make_shared<AssetRemoteLoad>();
    // Set before startLoad, within which bundles can already finish.
    _remoteLoad->loadFailCallBack = &VersionManager::onBundleLoadFail;
    _remoteLoad->startLoad(&VersionManager::onBundleLoadBack, &VersionManager::onBundleLoadProgress, std::move(entries),
                           _totalLoadSize);
    LogsManager::echo(fmt::format("version-版本发生变化, 变化bundle数量:{0}", count));
    MessageManager::callTsByJsData(VersionConst::VERSIONUPDATE_STATUS,
                                   Json::object({{"state", 2}, {"size", _totalLoadSize}}));
}

// Walks the new list only, so a bundle that it no longer names stays in the map in use.
std::vector<BundleLoadEntry> VersionManager::changedBundles(const Json& map) {
    // Each list is a run of its own.
    _totalLoadSize = 0;
    std::vector<BundleLoadEntry> entries;
    for (int i = 0; i < map.size(); ++i) {
        const std::string name = map.keyAt(i);
        const Json member = map[i];
        const std::string path = member.find("path").asString();
        // Only the path tells a changed bundle: a new path comes with every new content.
        const Json current = _versionJsonMap.find(name);
        if (!current.isNull() && current.find("path").asString() == path) continue;
        entries.push_back({name, path, member.find("size").asString(), member.find("crc").asString()});
        // faultOf holds each size to INT32_MAX, but the sum needs 64 bits: two bundles of
        // 2000000000 bytes make 4000000000.
        _totalLoadSize += member.find("size").asLong();
    }
    return entries;
}

// Serves a failed request and an unusable list alike. No bundle has been touched by then, so the
// list in use simply goes on.
void VersionManager::onVersionLoadError(const std::string& errorStr, const std::string& /*expandParams*/) {
    LogsManager::echo("onVersionLoadError:" + errorStr);
    currentAppVersion = _versionJsonData.find("version").asString();
    versionCheckState = 0;
    preloadAllLocalBundle();
}

void VersionManager::onBundleLoadBack() {
    LogsManager::echo("__-版本文件加载完毕" + currentAppVersion);
    // The cache file must be written before the restart, which would otherwise read the old list
    // again.
    if (const std::string failure = onVersionUpdateEnd(); !failure.empty()) return onBundleLoadFail(failure);
    MessageManager::callTsByJsData(VersionConst::VERSIONUPDATE_COMPLETE);
    // Here the manifest has not been loaded yet, so the new bundles can be taken up without a
    // restart.
    if (packageResKind == package_res_onlysrc) {
        versionCheckState = 1;
        return preloadAllLocalBundle();
    }
    ResourceManager::Instance().delayRestartGame(restartDelaySeconds);
}

void VersionManager::onBundleLoadProgress(const Json& data) {
    MessageManager::callTsByJsData(VersionConst::VERSIONUPDATE_PROCESS, data);
}

std::string VersionManager::onVersionUpdateEnd() {
    _versionJsonData.set("version", targetVersion);
    try {
        FileTools::saveFileByStr(_versionJsonData.dump(), ResourceManager::persistentDataPath, getCacheVersionStr());
    } catch (const std::exception& failure) {
        return failure.what();
    }
    // Moves only after the write has succeeded, so onBundleLoadFail can still read the old version
    // from it.
    currentAppVersion = targetVersion;
    return "";
}

void VersionManager::onBundleLoadFail(const std::string& errorStr) {
    LogsManager::errorTag("resError", "The update is given up, and the version in use goes on:", errorStr);
    // Drops the paths and the version number that the failed run wrote into the list.
    useList(_listBeforeRun);
    targetVersion = currentAppVersion;
    MessageManager::callTsByJsData("EVENT_SHOWTIPS", Json::object({{"tips", storageFullTip}}));
    versionCheckState = 0;
    preloadAllLocalBundle();
}

void VersionManager::preloadAllLocalBundle() {
    onFinalBundleLoadEnd();
}

void VersionManager::onFinalBundleLoadEnd() {
    LogsManager::echo("onFinalBundleLoadEnd");
    if (packageResKind != package_res_all) onJsonMapInitEnd();
    // Must come before the waiting check starts, or setCurrentVersion would only put it back to
    // wait.
    _isChecking = false;
    reportState(versionCheckState);
    // The slot is emptied before the call, since that check can end within it and come back here.
    if (std::optional<std::string> waiting = std::exchange(_waitingVersion, std::nullopt)) setCurrentVersion(*waiting);
}

}  // namespace cb
