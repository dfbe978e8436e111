#pragma once

#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace cb {

/// The build information, and the version map that says which file holds the current copy of each bundle.
///
/// A version list is {"version": "7", "map": {bundle: {"path", "size", "crc", "type"}}}. The one in use is that of the
/// last update, from the cache file in the writable folder, or else the packaged one.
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

    /// The version that was installed.
    static inline std::string localAppVersion = "0";
    /// The version of the bundles in use.
    static inline std::string currentAppVersion = "0";
    /// The version being updated to.
    static inline std::string targetVersion = "0";
    static inline std::string cdn_url;
    /// 1 after an update that needed no restart, else 0.
    static inline int versionCheckState = 0;

    /// Reads the build information and the version map, and with them the manifest.
    static void initVersionInfo();

    static std::string getRealBundlePath(std::string_view resName);
    static std::string getVersionFileName(std::string_view version);
    /// The name of the cache file.
    static std::string getCacheVersionStr();

private:
    static void readBuildInfo();
    static void initVersionJsonMap();
    static bool applyCachedVersionInfo();
    static void applyLocalVersionInfo();
    static void useList(const Json& list);
    static void onJsonMapInitEnd();

    static inline Json _appInfo;
    static inline Json _versionJsonData;
    /// Its "map".
    static inline Json _versionJsonMap;
};

}  // namespace cb
