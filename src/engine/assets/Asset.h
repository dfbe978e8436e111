#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace cb {

/// A bundle or an asset that cannot be read; the text says which and why.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Something that a bundle or the built-in resources can hold. Always owned by shared pointers.
class Asset : public Object {
public:
    /// For a loaded asset, its file name without folders and extension.
    std::string name;

    /// What a load gives that asks for another kind than this one: a sprite's texture.
    virtual std::shared_ptr<Asset> underlying() const { return nullptr; }
};

/// The asset, or the one beneath it, as a `T`; null when neither is one.
template <class T>
std::shared_ptr<T> assetAs(const std::shared_ptr<Asset>& asset) {
    if (!asset) return nullptr;
    auto match = std::dynamic_pointer_cast<T>(asset);
    return match ? match : std::dynamic_pointer_cast<T>(asset->underlying());
}

/// "car.png" of "Assets/Images/car.png".
std::string_view assetFileName(std::string_view path);
/// "car" of "Assets/Images/car.png".
std::string_view assetStem(std::string_view path);
/// ".png" of "Assets/Images/car.png"; "" without one.
std::string_view assetExtension(std::string_view path);

}  // namespace cb
