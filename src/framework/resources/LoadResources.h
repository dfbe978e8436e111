/*
 * Load answers at once, while LoadAsync goes through a queue. Queueing sets a Complete step back
 * to PreLoad, the next onUpdate sees PreLoad and starts one routine, and that routine empties the
 * queue in order before marking Complete again.
 */
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/scene/Component.h"
#include "framework/resources/AssetLoading.h"

namespace cb {

struct LoadResourcesVo {
    std::string path;
    AssetCallBack<> callback;
};

/// Loads built-in resources, at once or one a frame. What is missing, or no `T`, is null.
class LoadResources : public Component {
public:
    void Init() { loadAssetStep = LoadAssetStep::PreLoad; }

    template <class T>
    std::shared_ptr<T> Load(std::string_view path) const {
        return Resources::load<T>(path);
    }

    template <class T>
    void LoadAsync(std::string_view path, AssetCallBack<T> callback) {
        // Queue entries carry untyped assets, so this wrapper casts to `T` just before the
        // caller's callback runs.
        enqueue({std::string(path), [callback](const std::shared_ptr<Asset>& asset) { callback(assetAs<T>(asset)); }});
    }

    void onUpdate() override;

private:
    void enqueue(LoadResourcesVo load);
    Routine runQueue();

    LoadAssetStep loadAssetStep = LoadAssetStep::PreLoad;
    std::deque<LoadResourcesVo> loadQueue;
};

}  // namespace cb
