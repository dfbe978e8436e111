#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetBundle.h"

namespace cb {

/// The assets that ship inside the application: one bundle that is open from start to shutdown.
class Resources {
public:
    static constexpr const char* fileName = "resources.bundle";

    /// False when the packaged data folder holds no readable resources.
    static bool open(const std::filesystem::path& dataFolder);
    static void close();

    /// `path` may leave out the extension. Null when there is no such `T`, or, after an error line, it is damaged.
    template <class T = Asset>
    static std::shared_ptr<T> load(std::string_view path) {
        return _bundle ? _bundle->tryLoadAsset<T>(path) : nullptr;
    }

    static AssetRequest<std::shared_ptr<Asset>> loadAsync(std::string path);

private:
    static inline std::shared_ptr<AssetBundle> _bundle;
};

}  // namespace cb
