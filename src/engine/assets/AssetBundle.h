#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRequest.h"
#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"

namespace cb {

class ZipReader;

/// An archive of assets with an index. Each asset is made when it is first asked for, and then shared. A bundle is
/// open, and other assets can refer into it, until it is unloaded or its last owner lets go.
class AssetBundle : public Object {
public:
    /// The length of the block that the packer puts in front of every bundle file but the manifest.
    static constexpr int leadingBlockLength = 32;
    /// The archive's entry {"name": bundle name, "assets": {path: settings}}.
    static constexpr const char* indexEntry = "index.json";

    /// Null, after an error line, when the bytes from `offset` on are not a bundle.
    static std::shared_ptr<AssetBundle> loadFromFile(const std::filesystem::path& file, size_t offset = 0);
    static std::shared_ptr<AssetBundle> loadFromMemory(std::string bytes, size_t offset = 0);
    static AssetRequest<std::shared_ptr<AssetBundle>> loadFromFileAsync(std::filesystem::path file, size_t offset = 0);

    /// The open bundles, oldest first.
    static std::vector<std::shared_ptr<AssetBundle>> allOpen();

    /// Throws `AssetError`.
    AssetBundle(std::string bytes, size_t offset);
    ~AssetBundle() override;

    const std::string& name() const { return _name; }
    std::vector<std::string> assetPaths() const;
    /// True for an asset's full path only.
    bool hasPath(std::string_view path) const;

    /// `assetName` is the asset's path or its file name, with or without the extension, in any letter case.
    /// Null when the bundle has no such `T`. Throws `AssetError` when the asset is damaged.
    template <class T = Asset>
    std::shared_ptr<T> loadAsset(std::string_view assetName) {
        for (const int entry : entriesNamed(assetName)) {
            if (auto asset = assetAs<T>(loadEntry(entry))) return asset;
        }
        return nullptr;
    }

    /// Like `loadAsset`, but a damaged asset gives an error line and null.
    template <class T = Asset>
    std::shared_ptr<T> tryLoadAsset(std::string_view assetName) {
        try {
            return loadAsset<T>(assetName);
        } catch (const AssetError& error) {
            report(error);
            return nullptr;
        }
    }

    AssetRequest<std::shared_ptr<Asset>> loadAssetAsync(std::string assetName);
    /// Leaves out, with an error line, those that are damaged.
    std::vector<std::shared_ptr<Asset>> loadAllAssets();
    AssetRequest<std::vector<std::shared_ptr<Asset>>> loadAllAssetsAsync();

    /// Closes the bundle and lets go of its assets. Each lives on for as long as something else holds it.
    void unload();

private:
    struct Entry {
        std::string path;
        Json settings;
        std::shared_ptr<Asset> asset;
        bool isLoading = false;
    };

    static std::shared_ptr<AssetBundle> open(std::string bytes, size_t offset, std::string_view origin);
    /// While something draws, a bundle makes its pictures as it opens, so that they are decoded by the time the first
    /// of them is drawn (`Texture::decodesAhead`). Their assets are the ones that loads give later.
    void makePictures();
    static void report(const AssetError& error);

    void readIndex();
    /// Allocates nothing: a sound is looked up each time it plays.
    const std::vector<int>& entriesNamed(std::string_view assetName) const;
    std::shared_ptr<Asset> loadEntry(int index);
    std::shared_ptr<Asset> makeAsset(const Entry& entry) const;

    std::string _name;
    std::unique_ptr<ZipReader> _archive;
    std::vector<Entry> _entries;
    OrderedMap<std::string, std::vector<int>> _entriesByName;  ///< every lower-case name that finds an entry
};

}  // namespace cb
