/*
 * Reads a table of bundles with their direct dependencies and finds all that a bundle needs by
 * walking it. The constructor refuses a dependency that is not a key of the table itself; the walk
 * relies on this and uses the index of each name without testing it for -1.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <fmt/format.h>

namespace cb {

AssetBundleManifest::AssetBundleManifest(const Json& json) {
    if (!json.isObject()) throw AssetError("a manifest is a JSON object");
    for (int i = 0; i < json.size(); ++i) {
        std::vector<std::string>& dependencies = _directDependencies[json.keyAt(i)];
        for (const Json dependency : json[i]) {
            const std::string& name = dependencies.emplace_back(dependency.asString());
            // Looked up in the JSON and not in the map, which is still being filled: a bundle may
            // depend on one listed after it.
            if (!json.has(name)) {
                throw AssetError(fmt::format("\"{}\" depends on \"{}\", which is not listed", json.keyAt(i), name));
            }
        }
    }
}

std::vector<std::string> AssetBundleManifest::allBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, dependencies] : _directDependencies) names.push_back(name);
    return names;
}

std::vector<std::string> AssetBundleManifest::allDependencies(std::string_view bundle) const {
    const int start = _directDependencies.indexOf(bundle);
    if (start < 0) return {};

    std::vector<bool> isReached(_directDependencies.size());
    std::vector<int> unexplored{start};
    while (!unexplored.empty()) {
        const int current = unexplored.back();
        unexplored.pop_back();
        // A bundle can be pushed more than once, and two can depend on each other; passing over
        // those already reached is what ends the walk.
        if (isReached[current]) continue;
        isReached[current] = true;
        for (const std::string& name : _directDependencies.entryAt(current).second) {
            unexplored.push_back(_directDependencies.indexOf(name));
        }
    }

    std::vector<std::string> names;
    // Going through the flags gives the table's order instead of the order of the visits: with a,
    // b, c listed and a depending on c and then b, the result for a is b, c.
    for (int i = 0; i < std::ssize(isReached); ++i) {
        if (isReached[i] && i != start) names.push_back(_directDependencies.entryAt(i).first);
    }
    return names;
}

}  // namespace cb
