#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "framework/CallBacks.h"
#include "framework/MainInterface.h"
#include "framework/resources/GameConstants.h"
#include "framework/resources/LoadAssetBundle.h"
#include "framework/resources/LoadResources.h"

namespace cb {

class Sprite;

using stringToBoolDelegate = Delegate<bool(std::string_view)>;
using stringToStingDelegate = Delegate<OptionalText(std::string_view)>;

/// The one door to assets, and the owner of the application's start and restart.
class ResourceManager : public Object {
public:
    static constexpr const char* bundleSuffixName = GameConstants::BUNDLE_EXT_NAME;

    static ResourceManager& Instance();

    /// The entry component; null while there is none.
    static inline MainInterface* mainCtn = nullptr;
    static inline stringToBoolDelegate IsSingleModel;
    static inline stringToStingDelegate GetABNameFormGroup;
    /// Set by the scripts' first module.
    static inline Delegate<void(SceneObject* stageRoot, SceneObject* uiRoot)> initStageAction;

    // Folders, which `Init` works out. All but `persistentDataPath` end in "/".

    /// Where the bundles lie below an "Assets/" folder.
    static inline std::string BUNDLE_PATH = "AssetsBoundles/";
    static inline std::string assetPath;
    /// Holds the packaged version list.
    static inline std::string versionPath;
    static inline std::string localAssetBundlePath;
    static inline std::string persistentDataPath;
    /// Holds the downloaded bundles.
    static inline std::string persistentBundlePath;

    /// What the start scene shows until the scripts hide it. A restart shows it again.
    static inline Handle<SceneObject> __tempHideCtn;  // NOLINT(bugprone-reserved-identifier)

    std::string currentSceneName = "Boot";
    Handle<SceneObject> goBoot;
    Handle<LoadAssetBundle> bundleManager;
    Handle<LoadResources> loadResources;
    CommonCallBack0 onGameDestoryCallBack;

    // Start and restart

    /// Makes the folders, puts the loaders on `boot` and reads the version map.
    void Init(SceneObject& boot);
    void checkInitGame() { initGame(firstStartMark); }
    /// Starts the scripts and hands them the stage. `port` is no port: -1 marks a restart. Scripts that cannot be read
    /// leave nothing to play, and fail the engine's run.
    void initGame(int port);
    /// Stops the game and starts it again from the bundles that the version map now names, all within the call.
    /// Called from below a script, it waits for the next frame instead.
    void restartGame();
    /// Restarts that many seconds of game time later.
    void delayRestartGame(float seconds = 1);
    /// The first half of a restart, and all of a shutdown: ends the scripts and clears every service.
    void stopGame();
    void OnSceneLoadComplete(const std::string& sceneName);

    // Assets. An empty bundle name means a built-in resource; `path` plays no part.

    /// Null, after an "assetError" line, when there is no such `T`.
    template <class T = Asset>
    std::shared_ptr<T> LoadAsset(std::string_view assetName, std::string_view /*path*/, std::string_view bundleName) {
        const auto load = [&]() -> std::shared_ptr<Asset> {
            if (bundleName.empty()) return loadResources ? loadResources->Load<T>(assetName) : nullptr;
            return bundleManager ? bundleManager->GetAsset<T>(assetName, bundleName) : nullptr;
        };
        return std::static_pointer_cast<T>(watchLoad(assetName, bundleName, load));
    }

    /// Calls back with null for a missing asset. From a bundle, an asset that is no `T` gives a log line instead.
    template <class T = Asset>
    void LoadAssetAsync(std::string_view assetName, std::string_view /*path*/, std::string_view bundleName,
                        AssetCallBack<T> callback) {
        if (bundleName.empty() && loadResources) return loadResources->LoadAsync<T>(assetName, std::move(callback));
        loadFromBundleAsync(assetName, bundleName, [callback](const std::shared_ptr<Asset>& asset) {
            if (asset && callback && !assetAs<T>(asset)) throw AssetError("it is no " + classNameOf(typeid(T)));
            callback(assetAs<T>(asset));
        });
    }

    std::shared_ptr<Asset> luaLoadAsset(std::string_view assetName, std::string_view path, std::string_view bundleName);
    std::shared_ptr<Sprite> luaLoadSpriteAsset(std::string_view assetName, std::string_view path,
                                               std::string_view bundleName);
    /// A new copy of an object template, as a root of the scene; null when there is no such template.
    SceneObject* createObjectByPath(std::string_view path, std::string_view boundleName);
    /// A file of the scripts' "configs" folder; an empty object when it is missing or damaged.
    Json getCfgsDataByPath(std::string_view name);
    /// A file of the scripts' "other" folder; null when it is missing or damaged.
    Json getOtherCfgsDataByPath(std::string_view name);
    void preloadShader();
    /// Whether the scripts' bundle opens and holds the first module.
    static bool hasFirstModule();

    // Bundles

    void preLoadAssetBundle(std::string_view bundle);
    bool checkBundleHasLoaded(std::string_view bundle) const;
    void ReleaseAsset(std::string_view bundleName, std::string_view assetName);
    void UnloadBundleByName(std::string_view bundleName, bool unloadAllLoadedObjects);
    void UnloadBundle(std::string_view bundleName, bool unloadAllLoadedObjects) {
        UnloadBundleByName(bundleName, unloadAllLoadedObjects);
    }

    /// The group bundle that holds what `sourceAbName` would, or else that name itself.
    std::string getFinalAbName(std::string_view sourceAbName) const;
    /// The model's group bundle, its own bundle or its type's, whichever it has.
    std::string GetModelABName(std::string_view resourceType, std::string_view modelName) const;

    std::string GetDownLoadPath() const;

    // Scripts may still call these, to no effect.
    Value GetBundleInfo(std::string_view /*name*/) const { return {}; }
    std::string GetString(std::string_view /*key*/) const { return ""; }
    void loadLocalFile(std::string_view /*path*/) const {}
    void Dispose() const {}

private:
    static constexpr int firstStartMark = 9998;
    static constexpr int restartMark = -1;

    static void makeFolders();
    static void startScripts(bool isRestart);
    static void findSceneRoots();
    Routine restartAfter(float seconds);

    static std::shared_ptr<Asset> watchLoad(std::string_view assetName, std::string_view bundleName,
                                            FunctionRef<std::shared_ptr<Asset>()> load);
    void loadFromBundleAsync(std::string_view assetName, std::string_view bundleName, AssetCallBack<> deliver);
};

}  // namespace cb
