#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/OrderedMap.h"

namespace cb {

class AssetBundle;

struct AssetBundleAlwaysCache {
    /// The bundles that stay until the next restart.
    static constexpr std::array<std::string_view, 1> CACHE_BUNDLE_NAME_LIST = {"dependAsset_ab_top.bundle"};
};

/// One bundle of the manifest, and what holds it: the assets handed out from it and the bundles that depend on it.
/// It unloads itself when the last of both has let go.
class AssetBundleRef {
public:
    using UnloadCallBack = Delegate<void(const std::vector<std::string>& dependencies, const std::string& bundleName)>;

    AssetBundleRef(std::string name, std::vector<std::string> dependencies, UnloadCallBack onUnload);

    const std::string bundleName;
    /// Indirect ones included.
    const std::vector<std::string> dependencies;
    /// Null while it is not loaded.
    std::shared_ptr<AssetBundle> assetBundle;
    /// Set while its dependencies are being loaded or released, which is how a cycle among them ends.
    bool isWalkingDependencies = false;

    void AddRef(std::string_view objName) { ++objectRefDic[objName]; }
    void RemoveRef(std::string_view objName);
    void AddDependedBundle(std::string_view name) { ++dependedDic[name]; }
    void ReduceDependedCount(std::string_view name);
    /// The number of different dependants.
    int DependedCount() const { return static_cast<int>(dependedDic.size()); }

    /// Unloads whatever the counts say, and releases the dependencies. An asset that is still in use lives on either
    /// way, since its users share it.
    void UnloadBundle(bool unloadAllLoadedObjects);
    /// Unloads even a bundle that is always cached, forgets the counts, and tells nobody.
    void unloadSelf();

private:
    void unloadIfUnused();
    void close(std::string_view linePrefix);

    OrderedMap<std::string, int> objectRefDic;
    OrderedMap<std::string, int> dependedDic;
    UnloadCallBack unDependenciesBundle;
};

}  // namespace cb
