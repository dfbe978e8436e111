/*
 * Runs the start, stop and restart cycle of the game and fronts its asset loads. Init sets the
 * paths and adds the loaders to the boot object; initGame then starts the scripts, finds the scene
 * roots and passes two of them to `initStageAction`. restartGame tears down with stopGame, resets
 * the bundle manager and goes through initGame again. Init must come first, because it sets
 * `bundleManager`, and `mainCtn` must be set before initGame runs.
 */
#include "framework/resources/ResourceManager.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Clock.h"
#include "engine/core/Numbers.h"
#include "engine/device/Device.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "framework/config/ConfigManager.h"
#include "framework/net/HttpRequestManager.h"
#include "framework/resources/ResourceCommonConst.h"
#include "framework/script/JSEnvExpand.h"
#include "framework/services/AudioManager.h"
#include "framework/services/LogsManager.h"
#include "framework/services/MessageManager.h"
#include "framework/services/PoolTools.h"
#include "framework/services/TimerManager.h"
#include "framework/update/VersionManager.h"
#include "framework/utils/CommonUtil.h"
#include "framework/utils/FileTools.h"

namespace cb {

namespace {

// The limit is exclusive: a load of 20 ms goes unlogged, one of 21 ms is logged.
constexpr int64_t slowLoadMs = 20;

SceneObject* cacheContainerOf(const Handle<SceneObject>& root) {
    return root ? root->findChild("cacheCtn") : nullptr;
}

// Folder `configs` and name `item` give `Assets/Scripts/configs/item.json`. The result is null
// when the load fails, so callers test it.
std::shared_ptr<TextAsset> loadScriptData(std::string_view folder, std::string_view name) {
    const std::string assetName = fmt::format("Assets/Scripts/{}/{}.json", folder, name);
    return ResourceManager::Instance().LoadAsset<TextAsset>(assetName, "", ResourceCommonConst::bundle_script);
}

// Counts code points, not bytes: a Chinese character of three UTF-8 bytes adds one. The loop ends
// because takeCodePoint shortens `text` on each pass.
int characterCount(std::string_view text) {
    int count = 0;
    for (; !text.empty(); ++count) takeCodePoint(text);
    return count;
}

}  // namespace

ResourceManager& ResourceManager::Instance() {
    static ResourceManager instance;
    return instance;
}

void ResourceManager::Init(SceneObject& boot) {
    // Comes first because it sets the path members for whatever runs after it.
    makeFolders();
    goBoot = boot;
    bundleManager = boot.addComponent<LoadAssetBundle>();
    bundleManager->Init();
    loadResources = boot.addComponent<LoadResources>();
    VersionManager::initVersionInfo();
    // Removing before adding keeps the handler registered once, even if Init runs again.
    Scene::loaded.remove({this, &ResourceManager::OnSceneLoadComplete});
    Scene::loaded.add({this, &ResourceManager::OnSceneLoadComplete});
    __tempHideCtn = Scene::find("__tempHideCtn");
}

void ResourceManager::makeFolders() {
    persistentDataPath = Device::writableFolder;
    assetPath = Device::dataFolder + "/Assets/";
    // Must be set before `localAssetBundlePath` and `persistentBundlePath`, which are both built
    // from it. With a data folder of `/d`, `assetPath` is `/d/Assets/` and `versionPath` is
    // `/d/Assets/AssetsBoundles/`.
    BUNDLE_PATH = fmt::format("AssetsBoundles/{}/", GameConstants::BUNDLE_MANIFEST);
    versionPath = assetPath + "AssetsBoundles/";
    localAssetBundlePath = assetPath + BUNDLE_PATH;
    LogsManager::echo(fmt::format("persistentDataPath:{} dataPath:{} assetPath:{}", persistentDataPath,
                                  Device::dataFolder, assetPath));

    const std::string downloads = FileTools::connectPath(persistentDataPath, "GameRes");
    persistentBundlePath = FileTools::connectPath(downloads, "Assets/" + BUNDLE_PATH);
    std::error_code error;
    // The error code overload reports failure without throwing, and a folder that already exists
    // is no error. A failure is logged and the start goes on.
    std::filesystem::create_directories(persistentBundlePath, error);
    if (error) LogsManager::errorTag("resError", "Cannot make the folder", persistentBundlePath, error.message());
}

// In this method `port` serves just to tell a restart, marked by `restartMark`, from a first
// start.
void ResourceManager::initGame(int port) {
    ConfigManager::initSystemLanguage();
    // Checked before the script environment starts, so unreadable scripts end the start with a
    // message that names the bundle path.
    if (!hasFirstModule()) {
        return Engine::fail(fmt::format("the scripts cannot be read from {}",
                                        VersionManager::getRealBundlePath(ResourceCommonConst::bundle_script)));
    }
    startScripts(port == restartMark);
    // The roots must be found before `initStageAction`, which receives the stage and UI roots as
    // raw pointers.
    findSceneRoots();
    mainCtn->doAfterInit();
    Console::log(initStageAction ? "__initStageAction" : "__initStageActionError");
    initStageAction(mainCtn->stageRoot.get(), mainCtn->uiRoot.get());
    mainCtn->startOrientationWatch();
}

void ResourceManager::startScripts(bool isRestart) {
    const double start = Clock::nowMs();
    if (isRestart) {
        JSEnvExpand::restartJSEnv();
    } else {
        // A data folder of `/g/Assets` gives `/g/TsProj/output`.
        const std::string debugRoot = replaceAll(Device::dataFolder, "/Assets", "") + "/TsProj/output";
        JSEnvExpand::InitEnv(debugRoot, JSEnvExpand::debuggerPort);
    }
    // Covers a first start or a restart alike, in whole milliseconds. Halves go to the even
    // neighbour, so 12.5 becomes 12.
    mainCtn->tsLoadingTime = roundHalfEven(Clock::nowMs() - start);
}

bool ResourceManager::hasFirstModule() {
    const std::string module = fmt::format("Assets/Scripts/jssrc/{}", JSEnvExpand::firstModule);
    // Tests by really loading the module, so a bundle that opens but lacks it also counts as
    // unreadable.
    return Instance().bundleManager &&
           Instance().bundleManager->GetAsset<TextAsset>(module, ResourceCommonConst::bundle_script);
}

void ResourceManager::findSceneRoots() {
    mainCtn->tempRoot = Scene::findRoot("tempRoot");
    mainCtn->uiRoot = Scene::findRoot("uiRoot");
    mainCtn->stageRoot = Scene::findRoot("stageRoot");
    // The cache containers are children of the roots, so the roots are looked up first. A missing
    // root leaves its container null.
    mainCtn->uiCacheCtn = cacheContainerOf(mainCtn->uiRoot);
    mainCtn->model3dCacheCtn = cacheContainerOf(mainCtn->stageRoot);
}

// Does nothing until both `mainCtn` and `bundleManager` exist.
void ResourceManager::restartGame() {
    if (!mainCtn || !bundleManager) return;
    // stopGame destroys the script environment, which must not happen while a script call is still
    // running in it. The restart is handed to a routine instead, and that routine comes back here
    // and makes this test again.
    if (ScriptEnvironment::isScriptOnStack()) return delayRestartGame(0);

    LogsManager::echo("restartGamestep_1");
    stopGame();
    // Unloads every bundle, so it follows stopGame, which first clears the pools and views. The
    // scripts are then loaded afresh by initGame.
    bundleManager->Init();
    VersionManager::initVersionInfo();
    LogsManager::echo("restartGamestep_7");
    initGame(restartMark);
}

void ResourceManager::stopGame() {
    // The scripts end first, so the rest of the teardown runs without them.
    JSEnvExpand::destoryEnv();
    PoolTools::clearAllCache();
    onGameDestoryCallBack();
    if (__tempHideCtn) __tempHideCtn->setActive(true);
    ConfigManager::OnGameDestroy();
    if (mainCtn) mainCtn->destroyViews();
    // Sent before MessageManager's own teardown in the next step, while its listeners can still be
    // reached.
    MessageManager::sendMessage(MessageManager::EVENT_GAMEDESTORY);
    MessageManager::onGameDestory();
    CommonUtil::timeManagerOnGUI.clear();
    if (mainCtn) mainCtn->resetCameraTools();
    LogsManager::echo("restartGamestep_6");
    // Before the timers go, since retries wait on them; the new scripts start a new check.
    HttpRequestManager::cancelAll();
    TimerManager::onGameDestory();
    AudioManager::onGameDestory();
    if (mainCtn) mainCtn->clearSpriteFrames();
    // Last, because the records that the steps above let go of refer into its converted table cells.
    TableUtils::onGameDestory();
}

// The routine runs on `mainCtn`, so without it the request is dropped.
void ResourceManager::delayRestartGame(float seconds) {
    if (mainCtn) mainCtn->startRoutine(restartAfter(seconds));
}

Routine ResourceManager::restartAfter(float seconds) {
    LogsManager::echo("---readyToStartGame");
    co_await WaitSeconds{seconds};
    Console::log("__reStartGame");
    restartGame();
}

void ResourceManager::OnSceneLoadComplete(const std::string& sceneName) {
    LogsManager::echo("Switch scene complete! Current scene name is " + sceneName);
    currentSceneName = sceneName;
}

// Times the load and reports a failure, but still returns the null, so callers must handle it.
std::shared_ptr<Asset> ResourceManager::watchLoad(std::string_view assetName, std::string_view bundleName,
                                                  FunctionRef<std::shared_ptr<Asset>()> load) {
    const int64_t start = CommonUtil::GetTimeMiniStamp();
    std::shared_ptr<Asset> asset = load();
    if (!asset) {
        LogsManager::tempCullTag = fmt::format("assetError_{}", assetName);
        LogsManager::errorTag("assetError", fmt::format("资源加载失败:{}_assetName:{}", bundleName, assetName));
    }
    const int64_t elapsed = CommonUtil::GetTimeMiniStamp() - start;
    if (elapsed > slowLoadMs) LogsManager::echo("资源加载时长", elapsed, assetName, "bundleName", bundleName);
    return asset;
}

void ResourceManager::loadFromBundleAsync(std::string_view assetName, std::string_view bundleName,
                                          AssetCallBack<> deliver) {
    // Without a bundle manager the callback gets null before this call returns, and what it throws
    // reaches the caller. On the queued path below, standard exceptions are caught and logged.
    if (!bundleManager) return deliver(nullptr);
    // The name is copied because the load may finish after the caller's view has gone.
    const auto continuation = [deliver, name = std::string(assetName)](const std::shared_ptr<Asset>& asset) {
        try {
            deliver(asset);
        } catch (const std::exception& failure) {
            LogsManager::echo(fmt::format(" err msg : {} assetName : {}", failure.what(), name));
        }
    };
    bundleManager->GetAssetAsync(assetName, bundleName, continuation);
}

std::shared_ptr<Asset> ResourceManager::luaLoadAsset(std::string_view assetName, std::string_view path,
                                                     std::string_view bundleName) {
    return LoadAsset(assetName, path, bundleName);
}

std::shared_ptr<Sprite> ResourceManager::luaLoadSpriteAsset(std::string_view assetName, std::string_view path,
                                                            std::string_view bundleName) {
    return LoadAsset<Sprite>(assetName, path, bundleName);
}

// The path serves as both asset name and path. The pointer returned does not own the object, and
// it is null after the error is reported.
SceneObject* ResourceManager::createObjectByPath(std::string_view path, std::string_view boundleName) {
    if (const auto original = LoadAsset<ObjectTemplate>(path, path, boundleName)) return &original->instantiate();
    LogsManager::tempCullTag = fmt::format("resError{}", path);
    LogsManager::errorTag("resError", fmt::format("路径下没有这个资源:{}", path));
    return nullptr;
}

// Gives an object in every case: a missing file, or JSON such as `[1,2]` whose top level is no
// object, becomes an empty one.
Json ResourceManager::getCfgsDataByPath(std::string_view name) {
    const auto file = loadScriptData("configs", name);
    if (!file) return Json::object();
    LogsManager::echo(fmt::format("_getCfgsDataByPath,cfgLength__{}", characterCount(file->text)));
    const Json tables = TableUtils::jsonStrToObj(file->text);
    return tables.isObject() ? tables : Json::object();
}

Json ResourceManager::getOtherCfgsDataByPath(std::string_view name) {
    const auto file = loadScriptData("other", name);
    // A missing file gives a default `Json` here, not the empty object that getCfgsDataByPath
    // returns.
    return file ? TableUtils::jsonStrToObj(file->text).asObject() : Json();
}

void ResourceManager::preloadShader() {
    if (const auto variants =
            LoadAsset<ShaderVariantCollection>("Assets/Shader/S_ShaderVariants.shadervariants", "", "shader")) {
        Console::log("----shaWarmUp");
        variants->warmUp();
    }
    // Runs whether or not the shader collection was found.
    if (mainCtn) mainCtn->initSpriteFrames();
}

void ResourceManager::preLoadAssetBundle(std::string_view bundle) {
    if (bundleManager) bundleManager->preLoadAssetBundle(bundle);
}

bool ResourceManager::checkBundleHasLoaded(std::string_view bundle) const {
    // Before Init has set the manager, the answer is false.
    return bundleManager && bundleManager->checkBundleHasLoaded(bundle);
}

void ResourceManager::ReleaseAsset(std::string_view bundleName, std::string_view assetName) {
    if (bundleManager) bundleManager->ReleaseAsset(bundleName, assetName);
}

void ResourceManager::UnloadBundleByName(std::string_view bundleName, bool unloadAllLoadedObjects) {
    if (bundleManager) bundleManager->UnloadBundle(bundleName, unloadAllLoadedObjects);
}

std::string ResourceManager::getFinalAbName(std::string_view sourceAbName) const {
    // `m_aoe_penhuoqiang3` becomes `group_aoe_penhuoqiang`, while a name in no group comes back
    // unchanged.
    return GetABNameFormGroup(sourceAbName).value_or(std::string(sourceAbName));
}

// A group takes precedence over the type. Model `aoe_penhuoqiang3` gives `group_aoe_penhuoqiang`
// whatever its type. Otherwise type `role` with model `Hero1` gives `m_hero1`, a bundle of its
// own, and type `castle` gives the shared `m_castle`.
std::string ResourceManager::GetModelABName(std::string_view resourceType, std::string_view modelName) const {
    const std::string type = fmt::format("{}{}", resourceType.starts_with("m_") ? "" : "m_", resourceType);
    const std::string ownBundle = fmt::format("m_{}", modelName);
    // Looked up before lowering, so the model name must match the group table's case.
    if (const OptionalText group = GetABNameFormGroup(ownBundle); group && !group->empty()) return *group;
    return IsSingleModel(type) ? toLower(ownBundle) : type;
}

std::string ResourceManager::GetDownLoadPath() const {
    const bool takesPlainPath =
        contains(std::array{Platform::Android, Platform::Windows, Platform::MacOS}, Device::facts().platform);
    std::string path = (takesPlainPath ? "" : "file:///") + Device::dataFolder + "/GameResources/";
    LogsManager::echo("___DownLaodPath:" + path);
    return path;
}

}  // namespace cb
