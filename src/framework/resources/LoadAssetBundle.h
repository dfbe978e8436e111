#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/FunctionRef.h"
#include "engine/scene/Component.h"
#include "framework/resources/AssetBundleRef.h"
#include "framework/resources/AssetLoading.h"

namespace cb {

/// One queued load. Without an asset name it loads the bundle alone.
struct LoadBundleVo {
    enum class State { Prepare, LoadDepend, LoadBundle, LoadAsset, Complete };

    State curState = State::Prepare;
    std::string assetName;
    std::shared_ptr<AssetBundleRef> abRef;
    /// The dependencies that were not loaded when it was queued.
    std::vector<std::shared_ptr<AssetBundleRef>> dependRefList;
    AssetCallBack<> assetLoadCompleteCall;
};

/// Knows every bundle of the manifest, opens each on demand after its dependencies, and counts what holds it.
class LoadAssetBundle : public Component {
public:
    using BundleCallBack = Delegate<void(const std::shared_ptr<AssetBundle>&, int index)>;
    using AllAssetsCallBack = Delegate<void(const std::vector<std::shared_ptr<Asset>>&, int index)>;

    /// Bundles that were loaded from memory. A synchronous load takes them in place of their files.
    OrderedMap<std::string, std::shared_ptr<AssetBundle>> cacheBundleMap;
    /// The bundles whose dependencies `SetManifestFile` writes to the console.
    std::vector<std::string> debugBundleDependArr;

    /// Unloads and forgets everything. Queued loads are dropped without a call back.
    void Init();
    void SetManifestFile();

    /// A bundle that fails to load is not tried again before the next `Init`; one that was unloaded is.
    void preLoadAssetBundle(std::string_view bundleName);

    /// Null when there is no such `T`. Each asset handed out holds the bundle until `ReleaseAsset`.
    template <class T>
    std::shared_ptr<T> GetAsset(std::string_view assetName, std::string_view bundleName) {
        const auto load = [&](AssetBundle& bundle) { return bundle.loadAsset<T>(assetName); };
        return std::static_pointer_cast<T>(takeAsset(assetName, bundleName, typeid(T), load));
    }

    /// Loads run one at a time, in the order they were asked for.
    void GetAssetAsync(std::string_view assetName, std::string_view bundleName, AssetCallBack<> callback);
    void PreloadBundle(std::string_view bundleName);

    bool checkBundleHasLoaded(std::string_view bundleName) const;
    std::vector<std::string> getABDependencies(std::string_view abName) const;
    void PrintBundles() const;

    void ReleaseAsset(std::string_view bundleName, std::string_view assetName);
    void UnloadBundle(std::string_view bundleName, bool unloadAllLoadedObjects);
    void UnloadAllBundles();
    void OnUnDependenciesBundle(const std::vector<std::string>& abs, const std::string& name);

    static Routine LoadBundleAsync(std::string name, BundleCallBack callback, int index);
    static Routine LoadAssetAsync(std::shared_ptr<AssetBundle> bundle, std::string assetName, AssetCallBack<> callback);
    static Routine LoadAllAssetAsync(std::shared_ptr<AssetBundle> bundle, AllAssetsCallBack callback, int index);

    void onUpdate() override;

private:
    using Record = std::shared_ptr<AssetBundleRef>;

    std::shared_ptr<Asset> takeAsset(std::string_view assetName, std::string_view bundleName,
                                     const std::type_info& type,
                                     FunctionRef<std::shared_ptr<Asset>(AssetBundle&)> load);
    std::shared_ptr<AssetBundle> open(std::string_view name, const std::string& path, size_t offset);
    void LoadBundleDepend(AssetBundleRef& abr);
    void openDependency(AssetBundleRef& dependency, std::string_view dependant);

    void CollectDepend(const AssetBundleRef& abr, std::vector<Record>& list) const;
    Routine LoadAssetBundleHandler(std::shared_ptr<LoadBundleVo> load);
    Routine loadDependenciesAsync(std::shared_ptr<LoadBundleVo> load);

    LoadAssetStep loadAssetBundleStep = LoadAssetStep::PreLoad;
    OrderedMap<std::string, Record> bundlesDic;
    std::shared_ptr<LoadBundleVo> curLoadData;
    std::deque<std::shared_ptr<LoadBundleVo>> loadingBundleQueue;
    OrderedMap<std::string, bool> hasPreloadMap;
};

}  // namespace cb
