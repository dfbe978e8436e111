// Any bytes open as a bundle or are refused with an error line; every asset of an open bundle loads or is refused.
// An input that starts with an odd byte is one asset of the kind its second byte picks, packed into a sound archive,
// so that the asset readers get past the archive's own checks.
#include <array>
#include <cstdint>
#include <string>

#include "Quiet.h"
#include "engine/Engine.h"
#include "engine/assets/AssetBundle.h"
#include "packer/BundleWriter.h"

namespace {

constexpr std::array<const char*, 14> kinds = {".png",   ".spriteatlas", ".rendertexture",  ".mp3", ".ogg",
                                               ".wav",   ".template",    ".manifest",       ".mat", ".mesh",
                                               ".clips", ".skeleton",    ".shadervariants", ".json"};

std::string archiveOf(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size < 2 || data[0] % 2 == 0) return bytes;
    const cb::AssetSource asset{std::string("Assets/fuzzed") + kinds[data[1] % kinds.size()], bytes.substr(2), {}};
    return cb::writeBundle("fuzzed", {&asset, 1});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    cb::fuzz::silenceConsole();
    cb::Engine::registerTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cb;
    const std::shared_ptr<AssetBundle> bundle = AssetBundle::loadFromMemory(archiveOf(data, size));
    if (!bundle) return 0;
    bundle->loadAllAssets();
    for (const std::string& path : bundle->assetPaths()) bundle->tryLoadAsset(path);
    bundle->unload();
    return 0;
}
