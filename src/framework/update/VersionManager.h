#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Value.h"
#include "engine/net/HttpRequest.h"
#include "framework/update/VersionConst.h"

namespace cb {

class AssetRemoteLoad;

/// The build information, and the version map that says which file holds the current copy of each bundle.
///
/// A version list is {"version": "7", "map": {bundle: {"path", "size", "crc", "type"}}}. The one in use is that of the
/// last update, from the cache file in the writable folder, or else the packaged one. The cache file is set aside when
/// a downloaded file that it names is missing or not of its size, and the next check fetches those again.
///
/// The update: the scripts announce the newest version number; when it is above the one in use, the list of that
/// version is fetched from the CDN, each bundle whose path changed is downloaded, the cache file is written, and the
/// application restarts on the new bundles. Until the cache file is written, the next start uses the old list, so an
/// update cut short leaves the old version whole.
class VersionManager {
public:
    /// A map member's "type": its file is the packaged copy, or a downloaded one.
    static constexpr int RESTYPE_LOCAL = 1;
    static constexpr int RESTYPE_Cache = 2;

    /// What a build is packaged with: every bundle, only the scripts, or nothing.
    static constexpr int package_res_all = 0;
    static constexpr int package_res_onlysrc = 1;
    static constexpr int package_res_none = 2;
    static inline int packageResKind = package_res_all;

    /// A CDN address that contains this is a developer's own server, which has no folder for each build.
    static inline std::string localNetworkPrefix = "192.168.";
    /// How long after the last download the application restarts, in seconds of game time.
    static inline float restartDelaySeconds = 0.3F;

    /// The version that was installed.
    static inline std::string localAppVersion = "0";
    /// The version of the bundles in use.
    static inline std::string currentAppVersion = "0";
    /// The version being updated to.
    static inline std::string targetVersion = "0";
    static inline std::string cdn_url;
    /// 1 after an update that needed no restart, else 0.
    static inline int versionCheckState = 0;
    /// Bytes to download in this run of the process.
    static inline int64_t _totalLoadSize = 0;
    static inline int wxPreloadBundleCount = 0;
    /// The text id of the tip that "EVENT_SHOWTIPS" asks the scripts to show when an update finds no room.
    static constexpr const char* storageFullTip = "#tid_storage_full";

    /// The list in use, and its "map" (the same object).
    static inline VersionList _versionJsonData;
    static inline Json _versionJsonMap;

    /// Reads the build information and the version map, and with them the manifest.
    static void initVersionInfo();

    /// The scripts' entry into the check: `version` is the newest, as their server announced it; "1" stands for "0".
    /// The end of the check is told to the scripts by events. A check announced while one is under way waits for its
    /// end, the last one announced alone; a restart ends the wait, since the restarted scripts check anew.
    static void setCurrentVersion(std::string_view version);
    static void delayCheckVersion(const Value& obj);

    /// Leaves the downloaded bundles for the packaged version, until the next check fetches them again: for when one
    /// of them cannot be read. The bundle loader starts afresh on the packaged manifest.
    static void setAsideDownloads();
    /// Whether the map names a downloaded copy of the bundle.
    static bool isDownloaded(std::string_view bundle);

    static std::string getRealBundlePath(std::string_view resName);
    static std::string getCdnBundlePath(std::string_view path);
    static std::string getVersionFileName(std::string_view version);
    /// The name of the cache file.
    static std::string getCacheVersionStr();
    static BundleLoadEntry getBundleLoadInfo(std::string_view bundle);
    static bool checkReloadScript() { return false; }

    // Steps of the check.

    static void onVersionBack(const std::shared_ptr<HttpRequest>& webRequest, const std::string& expandParams);
    static void onVersionLoadError(const std::string& errorStr, const std::string& expandParams);
    static void onBundleLoadBack();
    static void onBundleLoadProgress(const Json& data);
    static void onBundleLoadError(const std::string& /*errorstr*/, const std::string& /*expandParams*/) {}
    /// Writes the cache file; gives why it could not, or "".
    static std::string onVersionUpdateEnd();
    /// The update could not be stored, as on a full disk: the old version goes on whole in memory and on disk, and the
    /// scripts are shown `storageFullTip`.
    static void onBundleLoadFail(const std::string& errorStr);
    static void preloadAllLocalBundle();
    static void onFinalBundleLoadEnd();

private:
    static void readBuildInfo();
    static void initVersionJsonMap();
    static bool applyCachedVersionInfo();
    static void applyLocalVersionInfo();
    static void useList(const Json& list);
    static void onJsonMapInitEnd();
    static std::vector<BundleLoadEntry> changedBundles(const Json& map);

    static inline Json _appInfo;
    /// A copy of the list as it was before the update run, to go back to when the run fails.
    static inline VersionList _listBeforeRun;
    static inline std::shared_ptr<AssetRemoteLoad> _remoteLoad;
    /// From the request of the CDN list until the check ends or the application restarts. One run at a time: a
    /// second would drop the first one's downloads and fetch them again.
    static inline bool _isChecking = false;
    static inline std::optional<std::string> _waitingVersion;
    /// The downloads that the cache file names could not be used, so the packaged version runs.
    static inline bool _downloadsSetAside = false;
};

}  // namespace cb
