#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/core/Json.h"
#include "engine/scene/Fields.h"

namespace cb {

/// One file of a bundle, on its way to becoming an asset.
struct AssetSource {
    std::string path;
    std::string bytes;
    Json settings;  ///< what the packer noted about the file in the bundle's index

    /// The bytes as JSON. Throws `JsonError`.
    Json json() const { return Json::parse(bytes); }
};

/// The kinds of asset, and how one asset finds another.
class Assets {
public:
    /// May throw any standard exception, which fails that one load. The bundle names an asset that has no name.
    using Loader = std::shared_ptr<Asset> (*)(AssetSource& source);

    /// Files whose path ends in `extension` (".clips") load through `loader`.
    static void addKind(std::string_view extension, Loader loader);

    /// A kind whose file is a JSON object of the members that `T::describe` lists.
    template <class T>
    static void addDescribedKind(std::string_view extension) {
        addKind(extension, [](AssetSource& source) -> std::shared_ptr<Asset> {
            auto asset = std::make_shared<T>();
            Fields::read(*asset, source.json(), nullptr, &Assets::findReferenced);
            return asset;
        });
    }

    /// Adds the kinds of this folder: images, atlases, render textures, sounds, templates and the manifest.
    static void addBasicKinds();

    static std::shared_ptr<Asset> load(AssetSource& source);

    /// The asset of that full path in any open bundle, the built-in resources included; null when there is none.
    /// Throws `AssetError` when it is damaged.
    static std::shared_ptr<Asset> find(std::string_view path);

    /// Like `find`, for a reference that must hold: also throws when there is no such `T`.
    template <class T>
    static std::shared_ptr<T> require(std::string_view path) {
        auto asset = assetAs<T>(find(path));
        if (!asset) throw AssetError("no asset \"" + std::string(path) + "\" of the right kind");
        return asset;
    }

    /// `find` as an `AssetFinder`. An image is found as a `Sprite`, so that is what fields hold.
    static std::shared_ptr<Object> findReferenced(const std::string& path) { return find(path); }
};

}  // namespace cb
