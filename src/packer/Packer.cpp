/*
 * Builds the packaged data in memory and writes it out only when all of it is ready, so an error
 * in the content is thrown before the data folder is touched. pack reads the resources and then
 * the bundles, resolves the references between them into dependencies, and collects the files in
 * an Output map. Each bundle file also gets an entry in the version list. The manifest bundle
 * comes after the others because it holds their dependencies, and the version list comes last
 * because it names them all.
 */
#include "packer/Packer.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>
#include <zlib.h>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/Numbers.h"
#include "packer/BundleWriter.h"
#include "packer/SourceBundle.h"

namespace cb {

namespace fs = std::filesystem;

namespace {

/// Names the manifest bundle, the bundles' folder and the version list.
constexpr const char* platform = "android";
constexpr const char* versionFolder = "Assets/AssetsBoundles";

/// Files by their path in the data folder.
using Output = std::map<fs::path, std::string>;

std::vector<SourceBundle> readBundles(const fs::path& folder) {
    // A directory iterator has no fixed order; the set sorts the folders, so that the same content
    // gives the same output. Without a bundles folder there are simply no bundles.
    std::set<fs::path> folders;
    if (fs::exists(folder)) folders = {fs::directory_iterator(folder), fs::directory_iterator()};

    std::vector<SourceBundle> bundles;
    for (const fs::path& path : folders) {
        const std::string name = path.filename().string();
        if (name.starts_with('.')) continue;
        if (!fs::is_directory(path)) throw PackError(fmt::format("{}: a bundle is a folder", path.string()));
        // The manifest bundle is listed under this name in the version list, where it would
        // replace the entry of a bundle with the same name.
        if (name == platform) throw PackError(fmt::format("{}: that is the manifest's name", path.string()));
        bundles.push_back(SourceBundle::read(name, path));
    }
    return bundles;
}

// Compares the whole path, with case.
bool holds(const SourceBundle& bundle, const std::string& path) {
    return std::ranges::find(bundle.assets, path, &AssetSource::path) != bundle.assets.end();
}

/// The names of those of `others` that the bundle refers into.
Json dependenciesOf(const SourceBundle& bundle, const SourceBundle& resources, std::span<const SourceBundle> others) {
    // A set, so that a bundle referred to many times is listed once and the names come out sorted.
    std::set<std::string> names;
    for (const SourceBundle::Reference& reference : bundle.references) {
        if (holds(bundle, reference.to) || holds(resources, reference.to)) continue;
        const auto owner = std::ranges::find_if(others, [&](const auto& other) { return holds(other, reference.to); });
        if (owner == others.end()) throw PackError(fmt::format("{}: no asset \"{}\"", reference.from, reference.to));
        names.insert(owner->name);
    }

    Json list = Json::array();
    for (const std::string& name : names) list.push(name);
    return list;
}

// Takes the first resource with that stem, whatever its folder or extension. The number is checked
// but returned as it was written, because it becomes part of a file name.
std::string buildNumberOf(const SourceBundle& resources) {
    for (const AssetSource& asset : resources.assets) {
        if (assetStem(asset.path) != "AppBuildInfo") continue;
        std::string number = Json::tryParse(asset.bytes).find("APP_BUILD_NUM").asString();
        if (!parseInt(number)) throw PackError(fmt::format("{}: \"APP_BUILD_NUM\" is no whole number", asset.path));
        return number;
    }
    return "0";
}

/// Gives the bundle's entry in the version list. Its path changes whenever its bytes do.
Json addBundleFile(Output& output, std::string_view name, std::string bytes) {
    constexpr uint64_t tenDigits = 1'000'000'000;
    const uint64_t crc = crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    const std::string path = fmt::format("{}_{:08x}", name, crc);
    // The checksum text has ten digits for any 32-bit value, as smaller ones are raised by
    // 1000000000: 5 becomes "1000000005". The path keeps the plain checksum in hexadecimal, here
    // 00000005. The entry has to be made before the bytes are moved away below, since it takes
    // their size.
    Json entry = Json::object(
        {{"path", path}, {"size", bytes.size()}, {"crc", std::to_string(crc < tenDigits ? crc + tenDigits : crc)}});
    output[fs::path(versionFolder) / platform / (path + ".bundle")] = std::move(bytes);
    return entry;
}

Output pack(const fs::path& contentFolder) {
    if (!fs::is_directory(contentFolder)) throw PackError(fmt::format("{}: no such folder", contentFolder.string()));
    // A missing resources folder counts as one without files.
    const SourceBundle resources = SourceBundle::read("resources", contentFolder / "resources");
    const std::vector<SourceBundle> bundles = readBundles(contentFolder / "bundles");

    Output output;
    // Called for its check alone: with no other bundles to search, a reference out of the
    // resources throws.
    dependenciesOf(resources, resources, {});  // they are read before any bundle is open, so they may have none
    output[Resources::fileName] = writeBundle(resources.name, resources.assets);

    const Json manifest = Json::object(), versions = Json::object();
    // Goes in front of each content bundle and counts in its size and checksum; the resources and
    // the manifest bundle are written without it.
    const std::string leadingBlock(AssetBundle::leadingBlockLength, '\0');
    for (const SourceBundle& bundle : bundles) {
        manifest.set(bundle.name, dependenciesOf(bundle, resources, bundles));
        versions.set(bundle.name,
                     addBundleFile(output, bundle.name, leadingBlock + writeBundle(bundle.name, bundle.assets)));
    }
    const AssetSource manifestAsset{std::string(AssetBundleManifest::assetName) + AssetBundleManifest::extension,
                                    manifest.dump()};
    versions.set(platform, addBundleFile(output, platform, writeBundle(platform, {&manifestAsset, 1})));

    const std::string version = buildNumberOf(resources);
    output[fs::path(versionFolder) / fmt::format("version_{}_{}.txt", platform, version)] =
        Json::object({{"version", version}, {"map", versions}}).dump();
    return output;
}

}  // namespace

void packContent(const fs::path& contentFolder, const fs::path& dataFolder) {
    try {
        const Output output = pack(contentFolder);
        // Bundle names change with their bytes, so files of an earlier run would otherwise stay
        // beside the new ones.
        fs::remove_all(dataFolder / versionFolder);
        for (const auto& [path, bytes] : output) {
            if (!writeFile(dataFolder / path, bytes)) throw PackError("cannot write " + (dataFolder / path).string());
        }
    } catch (const fs::filesystem_error& error) {
        // Listing and removing folders throw filesystem_error, while callers are promised a
        // PackError.
        throw PackError(error.what());
    }
}

}  // namespace cb
