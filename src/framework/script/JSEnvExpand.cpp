/*
 * Holds one script environment and replaces it whole. The first start and later restarts share
 * `restartJSEnv`, which reuses the stored debug folder and port.
 */
#include "framework/script/JSEnvExpand.h"

#include "engine/render/Screen.h"
#include "framework/resources/ResourceCommonConst.h"
#include "framework/resources/ResourceManager.h"
#include "framework/script/JsAssetsLoader.h"
#include "framework/services/LogsManager.h"

namespace cb {

void JSEnvExpand::InitEnv(std::string debugRoot, std::optional<int> port) {
    LogsManager::listenToEngineErrors();
    Screen::neverSleep = true;
    _debugRoot = std::move(debugRoot);
    _port = port;
    restartJSEnv();
}

void JSEnvExpand::restartJSEnv() {
    // The old environment is destroyed first, so the two never exist side by side.
    globalEnv.reset();
    globalEnv = std::make_unique<ScriptEnvironment>(std::make_shared<JsAssetsLoader>(_debugRoot), _port);
    globalEnv->runModule(firstModule);
}

void JSEnvExpand::destoryEnv() {
    // The scripts end before their bundle is unloaded.
    globalEnv.reset();
    ResourceManager::Instance().UnloadBundleByName(ResourceCommonConst::bundle_script, true);
}

}  // namespace cb
