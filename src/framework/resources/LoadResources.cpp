#include "framework/resources/LoadResources.h"

#include "engine/core/Console.h"

namespace cb {

void LoadResources::enqueue(LoadResourcesVo load) {
    loadQueue.push_back(std::move(load));
    if (loadAssetStep == LoadAssetStep::Complete) loadAssetStep = LoadAssetStep::PreLoad;
}

void LoadResources::onUpdate() {
    if (loadAssetStep != LoadAssetStep::PreLoad) return;
    loadAssetStep = LoadAssetStep::Loading;
    startRoutine(runQueue());
}

Routine LoadResources::runQueue() {
    while (!loadQueue.empty()) {
        const LoadResourcesVo load = std::move(loadQueue.front());
        loadQueue.pop_front();
        auto request = Resources::loadAsync(load.path);
        co_await NextFrame();
        // A caller's fault is its own: ending the run here would leave every later load waiting for ever.
        try {
            load.callback(request.result());
        } catch (const std::exception& failure) {
            Console::exception(failure.what());
        }
    }
    loadAssetStep = LoadAssetStep::Complete;
}

}  // namespace cb
