#include "framework/update/VersionManager.h"

#include <fmt/format.h>

#include "engine/assets/TextAsset.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"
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

/// Null when the file is missing, empty or no version list.
Json readList(std::string_view folder, std::string_view fileName) {
    const Json list = TableUtils::jsonStrToObj(FileTools::getFileStr(folder, fileName).value_or(""));
    return list.find("map").isObject() ? list : Json();
}

}  // namespace

void VersionManager::initVersionInfo() {
    versionCheckState = 0;
    readBuildInfo();
    localAppVersion = _appInfo.find("APP_BUILD_NUM").asString();
    initVersionJsonMap();
}

void VersionManager::readBuildInfo() {
    const std::shared_ptr<TextAsset> file = loadBuildInfo();
    if (file) LogsManager::echo("__AppBuildInfo:" + file->text);
    _appInfo = file ? TableUtils::jsonStrToObj(file->text) : developmentBuildInfo();
    cdn_url = _appInfo.find("CDN_URL").asString();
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
    if (packageResKind == package_res_all) onJsonMapInitEnd();
}

bool VersionManager::applyCachedVersionInfo() {
    const Json list = readList(ResourceManager::persistentDataPath, getCacheVersionStr());
    if (list.isNull()) return false;
    const Json version = list.find("version");
    if (version.asInt() < TableUtils::getStringToInt(localAppVersion)) {
        LogsManager::echo(fmt::format("缓存的版本号比本地版本号小,可能是覆盖安装,localVer:{}__cacheVer:{}",
                                      localAppVersion, version.asString()));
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
        list = Json::object({{"map", Json::object()}});
        LogsManager::echo("本地没有版本控制文件,说明资源都是走cdn");
    }
    list.set("version", currentAppVersion);
    useList(list);
    for (const Json member : _versionJsonMap) member.set("type", RESTYPE_LOCAL);
}

void VersionManager::useList(const Json& list) {
    _versionJsonData = list;
    _versionJsonMap = list.find("map");
}

void VersionManager::onJsonMapInitEnd() {
    ResourceManager& resources = ResourceManager::Instance();
    if (resources.bundleManager) resources.bundleManager->SetManifestFile();
    resources.preloadShader();
}

std::string VersionManager::getRealBundlePath(std::string_view resName) {
    if (_versionJsonMap.isNull()) LogsManager::echo("___version还没初始化--");
    const Json member = _versionJsonMap.find(resName);
    const bool isPackaged = member.isNull() || member.find("type").asInt() == RESTYPE_LOCAL;
    const std::string& folder =
        isPackaged ? ResourceManager::localAssetBundlePath : ResourceManager::persistentBundlePath;
    const std::string path = member.isNull() ? std::string(resName) : member.find("path").asString();
    return folder + path + ResourceManager::bundleSuffixName;
}

std::string VersionManager::getVersionFileName(std::string_view version) {
    return fmt::format("version_{}_{}.txt", GameConstants::BUNDLE_MANIFEST, version);
}

std::string VersionManager::getCacheVersionStr() {
    const Json deployment = _appInfo.find("APP_DEPLOYMENT");
    return deployment.isNull() ? "cacheVersion.txt" : "cacheVersion_" + deployment.asString() + ".txt";
}

}  // namespace cb
