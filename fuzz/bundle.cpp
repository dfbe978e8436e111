// Any bytes open as a bundle or are refused with an error line; every asset of an open bundle loads or is refused.
#include <cstdint>
#include <string>

#include "Quiet.h"
#include "engine/Engine.h"
#include "engine/assets/AssetBundle.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    cb::fuzz::silenceConsole();
    cb::Engine::registerTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cb;
    const std::shared_ptr<AssetBundle> bundle =
        AssetBundle::loadFromMemory(std::string(reinterpret_cast<const char*>(data), size));
    if (!bundle) return 0;
    bundle->loadAllAssets();
    for (const std::string& path : bundle->assetPaths()) bundle->tryLoadAsset(path);
    bundle->unload();
    return 0;
}
