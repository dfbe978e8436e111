/*
 * Hands out assets from bundles in two ways, both working on the records in bundlesDic, which
 * SetManifestFile must fill first. The synchronous way, takeAsset, opens the dependencies and the
 * bundle on the spot. The asynchronous way queues a load in GetAssetAsync, and onUpdate starts the
 * queued loads one at a time, each running through LoadAssetBundleHandler. Both count the asset
 * and the dependants on the records, so an asset obtained is to be given back through
 * ReleaseAsset. When a record unloads, it calls OnUnDependenciesBundle, which passes the release
 * on.
 */
#include "framework/resources/LoadAssetBundle.h"

#include <fmt/format.h>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/Lists.h"
#include "engine/core/ScopedValue.h"
#include "framework/resources/GameConstants.h"
#include "framework/services/LogsManager.h"
#include "framework/update/VersionManager.h"
#include "framework/utils/CommonUtil.h"

namespace cb {

namespace {

template <class... Args>
void echo(fmt::format_string<Args...> line, Args&&... args) {
    LogsManager::echo(fmt::format(line, std::forward<Args>(args)...));
}

std::string notFound(std::string_view bundleName) {
    return fmt::format("AssetBundle \"{}\" for this platform not found", bundleName);
}

std::string notFound(std::string_view bundleName, std::string_view path) {
    return fmt::format("{}, path : {}", notFound(bundleName), path);
}

std::string notContained(std::string_view bundleName, std::string_view assetName) {
    return fmt::format("AssetBundle \"{}\" don't contain \"{}\" resources", bundleName, assetName);
}

/// Keeps the bundle that a synchronous load may have opened in the meantime.
void adopt(AssetBundleRef& record, const std::shared_ptr<AssetBundle>& bundle) {
    if (!record.assetBundle) record.assetBundle = bundle;
}

}  // namespace

// Returns to the state before the manifest was read, so SetManifestFile has to follow before
// anything can be loaded. Loads that are queued or under way are dropped without a call to their
// callbacks.
void LoadAssetBundle::Init() {
    // Stopped first, so that no routine goes on working with records that are unloaded below.
    stopAllRoutines();
    hasPreloadMap.clear();
    // A stopped run no longer reaches its own reset of the step, and onUpdate starts nothing while
    // the step is Loading.
    loadAssetBundleStep = LoadAssetStep::PreLoad;
    echo("---clearcacheBundleMap");
    cacheBundleMap.clear();
    if (!bundlesDic.empty()) {
        UnloadAllBundles();
        echo("__UnloadAllBundles_");
    }
    loadingBundleQueue.clear();
    curLoadData = nullptr;
}

void LoadAssetBundle::SetManifestFile() {
    const std::string path = VersionManager::getRealBundlePath(GameConstants::BUNDLE_MANIFEST);
    // The manifest bundle is read from its first byte, unlike the others, which skip
    // AB_CONFUSE_LENGTH bytes.
    const std::shared_ptr<AssetBundle> bundle = open(GameConstants::BUNDLE_MANIFEST, path, 0);
    const auto manifest = bundle ? bundle->tryLoadAsset<AssetBundleManifest>(AssetBundleManifest::assetName) : nullptr;
    if (!manifest) return LogsManager::warn("AssetBundleManifest is not found! path : " + path);

    const AssetBundleRef::UnloadCallBack onUnload = {this, &LoadAssetBundle::OnUnDependenciesBundle};
    for (const std::string& name : manifest->allBundles()) {
        // A record that exists is kept with its counts and its open bundle, so reading the
        // manifest again only adds new names.
        if (bundlesDic.contains(name)) continue;
        const std::vector<std::string> dependencies = manifest->allDependencies(name);
        bundlesDic[name] = std::make_shared<AssetBundleRef>(name, dependencies, onUnload);
        if (contains(debugBundleDependArr, name)) {
            Console::log(fmt::format("bundleName:{} [{}]", name, fmt::join(dependencies, ", ")));
        }
    }
    // The bundle is unloaded next, and a cached entry would hand the unloaded one to a later open.
    cacheBundleMap.erase(GameConstants::BUNDLE_MANIFEST);
    bundle->unload();
}

// A bundle in cacheBundleMap wins over the file, and the offset then plays no part.
std::shared_ptr<AssetBundle> LoadAssetBundle::open(std::string_view name, const std::string& path, size_t offset) {
    const std::shared_ptr<AssetBundle> cached = cacheBundleMap.valueOr(name);
    return cached ? cached : AssetBundle::loadFromFile(path, offset);
}

void LoadAssetBundle::preLoadAssetBundle(std::string_view bundleName) {
    // The mark is set before the outcome is known, so repeated calls neither count the
    // dependencies again nor retry a failed open. It is cleared by Init and when the bundle
    // unloads.
    if (std::exchange(hasPreloadMap[bundleName], true)) return;
    const Record record = bundlesDic.valueOr(bundleName);
    if (!record) return echo("AssetBundle {} for this platform not found", bundleName);

    // The dependencies come first, so that what the bundle's assets refer to is already open.
    LoadBundleDepend(*record);
    if (record->assetBundle) return;
    if (cacheBundleMap.contains(bundleName)) echo("__bundle已经事先加载好了:{}", bundleName);
    const std::string path = VersionManager::getRealBundlePath(bundleName);
    record->assetBundle = open(bundleName, path, GameConstants::AB_CONFUSE_LENGTH);
    if (!record->assetBundle) LogsManager::echo(notFound(bundleName, path));
}

// Expects every dependency to have a record. If A depends on B and C, and B on C, then B is opened
// for A, C is opened for B, and C is also counted for A. C thus has two dependants and stays until
// both have let go.
void LoadAssetBundle::LoadBundleDepend(AssetBundleRef& abr) {
    // Ends the walk when a cycle leads back to a bundle whose dependencies are still being
    // visited.
    if (abr.isWalkingDependencies) return;
    const ScopedValue walking(abr.isWalkingDependencies, true);
    for (const std::string& name : abr.dependencies) {
        const Record dependency = bundlesDic.valueOr(name);
        // Counted before the check below, so that a dependency that is already open is held by
        // this bundle too.
        dependency->AddDependedBundle(abr.bundleName);
        if (dependency->assetBundle) continue;
        openDependency(*dependency, abr.bundleName);
        LoadBundleDepend(*dependency);
    }
}

void LoadAssetBundle::openDependency(AssetBundleRef& dependency, std::string_view dependant) {
    const std::string& name = dependency.bundleName;
    const int64_t start = CommonUtil::GetTimeMiniStamp();
    echo("Start sync loading depend bundle, name : {}  depended : {}", name, dependant);
    const std::string path = VersionManager::getRealBundlePath(name);
    dependency.assetBundle = open(name, path, GameConstants::AB_CONFUSE_LENGTH);
    if (!dependency.assetBundle) return LogsManager::warn("Depend " + notFound(name, path));
    echo("加载时长{} Sync load depend bundle done, name：{} depended : {}", CommonUtil::GetTimeMiniStamp() - start,
         name, dependant);
}

// Opens the bundle if needed and lets `load` pick the asset. Only a successful load is counted, so
// null needs no release, while an asset must be released under the same two names.
std::shared_ptr<Asset> LoadAssetBundle::takeAsset(std::string_view assetName, std::string_view bundleName,
                                                  const std::type_info& type,
                                                  FunctionRef<std::shared_ptr<Asset>(AssetBundle&)> load) {
    preLoadAssetBundle(bundleName);
    const Record record = bundlesDic.valueOr(bundleName);
    if (!record) return nullptr;
    if (!record->assetBundle) {
        LogsManager::echo(notFound(bundleName));
        return nullptr;
    }
    try {
        if (std::shared_ptr<Asset> asset = load(*record->assetBundle)) {
            record->AddRef(assetName);
            return asset;
        }
    } catch (const AssetError& error) {
        echo("AssetBundle LoadAsset err, bundleName:{}, assetName:{}, type:{} msg{}", bundleName, assetName,
             classNameOf(type), error.what());
    }
    echo("{}, type:{}", notContained(bundleName, assetName), classNameOf(type));
    return nullptr;
}

bool LoadAssetBundle::checkBundleHasLoaded(std::string_view bundleName) const {
    const Record record = bundlesDic.valueOr(bundleName);
    return record && record->assetBundle;
}

std::vector<std::string> LoadAssetBundle::getABDependencies(std::string_view abName) const {
    const Record record = bundlesDic.valueOr(abName);
    return record ? record->dependencies : std::vector<std::string>();
}

void LoadAssetBundle::PrintBundles() const {
    echo("BundleCount: {}", bundlesDic.size());
    for (const auto& [name, record] : bundlesDic) echo("{} {}", name, record->DependedCount());
}

// Giving back the last asset can unload the bundle at once, when no other bundle depends on it. An
// unknown bundle name is ignored.
void LoadAssetBundle::ReleaseAsset(std::string_view bundleName, std::string_view assetName) {
    if (const Record record = bundlesDic.valueOr(bundleName)) record->RemoveRef(assetName);
}

void LoadAssetBundle::UnloadBundle(std::string_view bundleName, bool unloadAllLoadedObjects) {
    if (const Record record = bundlesDic.valueOr(bundleName)) record->UnloadBundle(unloadAllLoadedObjects);
}

void LoadAssetBundle::UnloadAllBundles() {
    // The table is emptied before the loop. unloadSelf does not call OnUnDependenciesBundle, so no
    // release runs from one record to the next and their order does not matter.
    for (const auto& [name, record] : std::exchange(bundlesDic, {})) record->unloadSelf();
}

void LoadAssetBundle::OnUnDependenciesBundle(const std::vector<std::string>& abs, const std::string& name) {
    // Without this the next preLoadAssetBundle would take the bundle for loaded and return without
    // opening it.
    hasPreloadMap.erase(name);
    // The cached entry goes as well, so that the next open reads the file instead of finding the
    // closed bundle.
    cacheBundleMap.erase(name);
    for (const std::string& dependency : abs) {
        if (const Record record = bundlesDic.valueOr(dependency)) record->ReduceDependedCount(name);
    }
}

// For an unknown bundle the callback gets null before this returns; otherwise the load waits in
// the queue until onUpdate takes it.
void LoadAssetBundle::GetAssetAsync(std::string_view assetName, std::string_view bundleName, AssetCallBack<> callback) {
    const Record record = bundlesDic.valueOr(bundleName);
    if (!record) {
        LogsManager::echo(notFound(bundleName));
        return callback(nullptr);
    }
    const auto load = std::make_shared<LoadBundleVo>();
    load->assetName = assetName;
    load->abRef = record;
    load->assetLoadCompleteCall = std::move(callback);
    // Lists only what is not open now. What gets opened while the load waits in the queue is
    // skipped later.
    CollectDepend(*record, load->dependRefList);
    loadingBundleQueue.push_back(load);
    echo("Prepare load bundle data \"{}\" ,assetName is \"{}\"", bundleName, assetName);
}

void LoadAssetBundle::PreloadBundle(std::string_view bundleName) {
    echo("Preload bundle : {}", bundleName);
    // The empty asset name asks for the bundle alone: the handler then loads no asset and does not
    // call the callback.
    GetAssetAsync("", bundleName, nullptr);
}

// Gathers the unopened dependencies, depth first. Looking in the list avoids duplicates and also
// ends cycles; in a cycle the starting bundle itself can be listed, and the handler then finds it
// open.
void LoadAssetBundle::CollectDepend(const AssetBundleRef& abr, std::vector<Record>& list) const {
    for (const std::string& name : abr.dependencies) {
        const Record dependency = bundlesDic.valueOr(name);
        if (dependency->assetBundle || contains(list, dependency)) continue;
        list.push_back(dependency);
        CollectDepend(*dependency, list);
    }
}

void LoadAssetBundle::onUpdate() {
    // One load runs at a time, and at most one is started per call.
    if (loadAssetBundleStep != LoadAssetStep::PreLoad || loadingBundleQueue.empty()) return;
    // Set before the routine starts, because the routine sets the step back at its end and a later
    // assignment here could overwrite that.
    loadAssetBundleStep = LoadAssetStep::Loading;
    curLoadData = std::move(loadingBundleQueue.front());
    loadingBundleQueue.pop_front();
    startRoutine(LoadAssetBundleHandler(curLoadData));
}

Routine LoadAssetBundle::LoadAssetBundleHandler(std::shared_ptr<LoadBundleVo> load) {
    // The reference stays valid across the waits because `load`, held by the routine, owns the
    // record.
    AssetBundleRef& record = *load->abRef;
    echo("Prepare load bundle is \"{}\" ,assetName is \"{}\"", record.bundleName, load->assetName);

    load->curState = LoadBundleVo::State::LoadDepend;
    co_await loadDependenciesAsync(load);

    load->curState = LoadBundleVo::State::LoadBundle;
    echo("Prepare load bundle : {}", record.bundleName);
    const BundleCallBack keepBundle = [&](const std::shared_ptr<AssetBundle>& bundle, int) { adopt(record, bundle); };
    // Checked only after the dependencies are in, since a synchronous load may have opened the
    // bundle during that wait.
    if (!record.assetBundle) co_await LoadBundleAsync(record.bundleName, keepBundle, 0);

    load->curState = LoadBundleVo::State::LoadAsset;
    const bool wantsAsset = !load->assetName.empty();
    // Stays null when the bundle or the asset fails to load, and that null is what the callback
    // gets.
    std::shared_ptr<Asset> asset;
    const AssetCallBack<> keepAsset = [&](const std::shared_ptr<Asset>& loaded) { asset = loaded; };
    if (wantsAsset && record.assetBundle) co_await LoadAssetAsync(record.assetBundle, load->assetName, keepAsset);
    // Counted before the callback runs, so a callback that releases the asset straight away finds
    // its count.
    if (asset) record.AddRef(load->assetName);

    // The queue is freed first, so that it goes on even if the callback throws.
    load->curState = LoadBundleVo::State::Complete;
    curLoadData = nullptr;
    loadAssetBundleStep = LoadAssetStep::PreLoad;
    if (wantsAsset) load->assetLoadCompleteCall(asset);
}

// Loads the listed dependencies side by side and returns when all have answered. With three listed
// and one opened in the meantime, two are started and pending goes from 2 to 0.
Routine LoadAssetBundle::loadDependenciesAsync(std::shared_ptr<LoadBundleVo> load) {
    const std::vector<Record>& dependencies = load->dependRefList;
    echo("Prepare load depend bundles, number is : {}", dependencies.size());

    // Every dependency counts the bundle, also one that was loaded before it was queued: else that one could be
    // unloaded from under it.
    const std::string& dependant = load->abRef->bundleName;
    for (const std::string& name : load->abRef->dependencies) {
        if (const Record dependency = bundlesDic.valueOr(name)) dependency->AddDependedBundle(dependant);
    }
    int pending = 0;
    // The answers may come in any order, so the index tells which record a bundle belongs to. The
    // lambda refers to locals of this routine, which the wait at the end keeps alive until the
    // last answer.
    const BundleCallBack onLoaded = [&](const std::shared_ptr<AssetBundle>& bundle, int index) {
        adopt(*dependencies[index], bundle);
        --pending;
    };
    for (int i = 0; i < std::ssize(dependencies); ++i) {
        if (dependencies[i]->assetBundle) continue;
        echo("Start loading depend bundle : {}", dependencies[i]->bundleName);
        ++pending;
        startRoutine(LoadBundleAsync(dependencies[i]->bundleName, onLoaded, i));
    }
    while (pending > 0) co_await NextFrame();
}

// Takes its arguments by value, because they must outlast the caller's temporaries while this
// waits. It reads the file directly and does not look in cacheBundleMap.
Routine LoadAssetBundle::LoadBundleAsync(std::string name, BundleCallBack callback, int index) {
    const std::string path = VersionManager::getRealBundlePath(name);
    auto request = AssetBundle::loadFromFileAsync(path, GameConstants::AB_CONFUSE_LENGTH);
    while (!request.isDone()) co_await NextFrame();
    if (request.result()) {
        echo("Async load bundle done, name is：{}", name);
    } else {
        LogsManager::warn(notFound(name, path));
    }
    // Called after a failure too, with a null bundle: loadDependenciesAsync needs one answer per
    // bundle or it would wait for ever.
    callback(request.result(), index);
}

// The shared pointer keeps the bundle object alive during the wait, even if its record lets go of
// it.
Routine LoadAssetBundle::LoadAssetAsync(std::shared_ptr<AssetBundle> bundle, std::string assetName,
                                        AssetCallBack<> callback) {
    auto request = bundle->loadAssetAsync(assetName);
    while (!request.isDone()) co_await NextFrame();
    if (request.result()) {
        echo("Load asset done, name is : {}", assetName);
    } else {
        LogsManager::warn(notContained(bundle->name(), assetName));
    }
    callback(request.result());
}

Routine LoadAssetBundle::LoadAllAssetAsync(std::shared_ptr<AssetBundle> bundle, AllAssetsCallBack callback, int index) {
    auto request = bundle->loadAllAssetsAsync();
    while (!request.isDone()) co_await NextFrame();
    if (request.result().empty()) {
        LogsManager::warn(fmt::format("AssetBundle \"{}\"load all resources err!", bundle->name()));
    } else {
        echo("Load all assets done, bundle is :{}", bundle->name());
    }
    // An empty result is logged as a failure but still passed on, so the receiver has to expect an
    // empty list.
    callback(request.result(), index);
}

}  // namespace cb
