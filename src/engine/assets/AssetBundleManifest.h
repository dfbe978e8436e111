#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"

namespace cb {

/// Every bundle of a build and the bundles it refers into. The manifest bundle holds it under `assetName`.
class AssetBundleManifest : public Asset {
public:
    static constexpr const char* assetName = "AssetBundleManifest";
    static constexpr const char* extension = ".manifest";

    /// From {bundle: [direct dependency, ...]}. Throws `AssetError` when a dependency is not listed itself.
    explicit AssetBundleManifest(const Json& json);

    std::vector<std::string> allBundles() const;
    /// Indirect ones included, in the manifest's order; never the bundle itself.
    std::vector<std::string> allDependencies(std::string_view bundle) const;

private:
    OrderedMap<std::string, std::vector<std::string>> _directDependencies;
};

}  // namespace cb
