/*
 * Holds one bundle in a static pointer that `open` replaces, `close` drops and the loads read.
 */
#include "engine/assets/Resources.h"

namespace cb {

bool Resources::open(const std::filesystem::path& dataFolder) {
    // Dropped first, so that a failed `open` leaves nothing loadable from the earlier folder.
    close();
    const std::filesystem::path file = dataFolder / fileName;
    if (std::error_code error; std::filesystem::exists(file, error)) _bundle = AssetBundle::loadFromFile(file);
    return _bundle != nullptr;
}

void Resources::close() {
    _bundle.reset();
}

AssetRequest<std::shared_ptr<Asset>> Resources::loadAsync(std::string path) {
    // The function owns its path, but it uses whichever bundle is open when it runs.
    return AssetRequest<std::shared_ptr<Asset>>([path = std::move(path)] { return load(path); });
}

}  // namespace cb
