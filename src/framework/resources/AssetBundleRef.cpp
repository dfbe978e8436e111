/*
 * Keeps two counts for a bundle, one by asset name and one by dependant, and closes the bundle
 * when both are empty. Closing calls unDependenciesBundle, through which the owner lowers the
 * counts of the dependencies, so one release can run down a whole chain.
 */
#include "framework/resources/AssetBundleRef.h"

#include <fmt/format.h>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Lists.h"
#include "engine/core/ScopedValue.h"
#include "framework/services/LogsManager.h"

namespace cb {

namespace {

/// Gives what is left of a count that exists. One that runs out is erased.
int lowerCount(OrderedMap<std::string, int>& counts, std::string_view name) {
    // A count of 2 becomes 1 and stays; a count of 1 becomes 0 and its entry goes. Erasing matters
    // because unloadIfUnused asks whether the maps are empty, not what the counts are.
    const int left = --counts[name];
    if (left <= 0) counts.erase(name);
    return left;
}

}  // namespace

AssetBundleRef::AssetBundleRef(std::string name, std::vector<std::string> dependencies, UnloadCallBack onUnload)
    : bundleName(std::move(name)), dependencies(std::move(dependencies)), unDependenciesBundle(std::move(onUnload)) {}

void AssetBundleRef::RemoveRef(std::string_view objName) {
    if (!objectRefDic.contains(objName)) {
        return LogsManager::warn(fmt::format(
            "The bundle {} does not have a refcounter for {}, maybe deleted multiple times", bundleName, objName));
    }
    lowerCount(objectRefDic, objName);
    unloadIfUnused();
}

void AssetBundleRef::ReduceDependedCount(std::string_view name) {
    // An unknown dependant lowers nothing, but the check for an unused bundle below still runs.
    if (dependedDic.contains(name)) {
        const int left = lowerCount(dependedDic, name);
        LogsManager::echo(
            fmt::format("Reduce depended count, bundle = {}, depended = {}, number = {}", bundleName, name, left));
    }
    unloadIfUnused();
}

void AssetBundleRef::unloadIfUnused() {
    if (objectRefDic.empty() && dependedDic.empty()) UnloadBundle(true);
}

void AssetBundleRef::UnloadBundle(bool /*unloadAllLoadedObjects*/) {
    // If A and B depend on each other, unloading A releases B, which releases A again; the flag
    // ends the round there.
    if (isWalkingDependencies || contains(AssetBundleAlwaysCache::CACHE_BUNDLE_NAME_LIST, bundleName)) return;
    const ScopedValue walking(isWalkingDependencies, true);
    close("AssetBundle unloaded ");
    // The dependencies are released after the bundle itself is closed, so they outlast it.
    unDependenciesBundle(dependencies, bundleName);
}

void AssetBundleRef::unloadSelf() {
    close("AssetBundle unloadSelf ");
    objectRefDic.clear();
    dependedDic.clear();
}

void AssetBundleRef::close(std::string_view linePrefix) {
    if (!assetBundle) return;
    // The pointer is cleared as the bundle is taken, so a second close finds nothing to unload.
    std::exchange(assetBundle, nullptr)->unload();
    LogsManager::echo(std::string(linePrefix) + bundleName);
}

}  // namespace cb
