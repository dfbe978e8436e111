/*
 * Opens an archive, reads its index into a list of entries and a table of lower-case names, and
 * turns entries into shared assets on demand. Loads by name, of all assets and of pictures ahead
 * of time go through `loadEntry`, which keeps the finished asset, stops circular and overlong
 * references and puts the names of asset and bundle into the error. The list of open bundles holds
 * handles, which do not keep a bundle alive. The asynchronous variants wrap the same synchronous
 * functions in requests.
 */
#include "engine/assets/AssetBundle.h"

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Texture.h"
#include "engine/assets/ZipReader.h"
#include "engine/core/Console.h"
#include "engine/core/Files.h"
#include "engine/core/ScopedValue.h"
#include "engine/core/Strings.h"

namespace cb {

namespace {

/// Each reference that an asset follows while it loads takes a stretch of the stack.
constexpr int longestReferenceChain = 16;
// One count for all bundles, since a reference can lead from one bundle into another.
int referenceChainLength = 0;

std::vector<Handle<AssetBundle>> openBundles;

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::loadFromFile(const std::filesystem::path& file, size_t offset) {
    if (std::optional<std::string> bytes = readFile(file)) return open(std::move(*bytes), offset, file.string());
    Console::error(fmt::format("Cannot open the bundle {}: the file cannot be read", file.string()));
    return nullptr;
}

std::shared_ptr<AssetBundle> AssetBundle::loadFromMemory(std::string bytes, size_t offset) {
    return open(std::move(bytes), offset, "in memory");
}

AssetRequest<std::shared_ptr<AssetBundle>> AssetBundle::loadFromFileAsync(std::filesystem::path file, size_t offset) {
    return AssetRequest<std::shared_ptr<AssetBundle>>(
        [file = std::move(file), offset] { return loadFromFile(file, offset); });
}

std::shared_ptr<AssetBundle> AssetBundle::open(std::string bytes, size_t offset, std::string_view origin) {
    try {
        auto bundle = std::make_shared<AssetBundle>(std::move(bytes), offset);
        // Handles of bundles that are gone pile up only until the next one opens; `allOpen` skips
        // them meanwhile.
        std::erase_if(openBundles, [](Handle<AssetBundle> other) { return !other; });
        openBundles.emplace_back(*bundle);
        // Comes after the bundle has joined the list, so that a load that looks up another asset
        // by path finds this bundle too.
        if (Texture::decodesAhead) bundle->makePictures();
        return bundle;
    } catch (const AssetError& error) {
        Console::error(fmt::format("Cannot open the bundle {}: {}", origin, error.what()));
        return nullptr;
    }
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::allOpen() {
    std::vector<std::shared_ptr<AssetBundle>> bundles;
    for (const Handle<AssetBundle> bundle : openBundles) {
        // An unloaded bundle may still have owners, but without its archive it no longer counts as
        // open.
        if (bundle && bundle->_archive) bundles.push_back(shared(bundle.get()));
    }
    return bundles;
}

void AssetBundle::report(const AssetError& error) {
    Console::error(error.what());
}

AssetBundle::AssetBundle(std::string bytes, size_t offset)
    : _archive(std::make_unique<ZipReader>(std::move(bytes), offset)) {
    readIndex();
}

AssetBundle::~AssetBundle() = default;

void AssetBundle::readIndex() {
    const Json index = Json::tryParse(_archive->read(indexEntry));
    const Json assets = index.find("assets");
    if (!assets.isObject()) throw AssetError("its index is malformed");

    _name = index.find("name").asString();
    for (int i = 0; i < assets.size(); ++i) {
        _entries.push_back({assets.keyAt(i), assets[i]});
        const std::string lowerCase = toLower(_entries.back().path);
        const std::string_view path = lowerCase;
        const std::string_view withoutExtension = path.substr(0, path.size() - assetExtension(path).size());
        // "Assets/Images/Car.png" is found as "assets/images/car.png", "assets/images/car",
        // "car.png" and "car".
        for (const std::string_view name : {path, withoutExtension, assetFileName(path), assetStem(path)}) {
            std::vector<int>& named = _entriesByName[name];
            // Some of the four names can be equal, as for a file without folder and extension.
            // Looking at the last index is enough, because entries are added in rising order.
            if (named.empty() || named.back() != i) named.push_back(i);
        }
    }
}

std::vector<std::string> AssetBundle::assetPaths() const {
    std::vector<std::string> paths;
    paths.reserve(_entries.size());
    for (const Entry& entry : _entries) paths.push_back(entry.path);
    return paths;
}

bool AssetBundle::hasPath(std::string_view path) const {
    // The table ignores letter case, so the exact path is compared afterwards.
    return std::ranges::any_of(entriesNamed(path), [&](int entry) { return _entries[entry].path == path; });
}

const std::vector<int>& AssetBundle::entriesNamed(std::string_view assetName) const {
    static const std::vector<int> none;
    // The buffer outlives the call, so its memory is reused once it has grown to the longest name.
    thread_local std::string lowered;
    toLower(assetName, lowered);
    const std::vector<int>* found = _entriesByName.find(lowered);
    return found ? *found : none;
}

std::shared_ptr<Asset> AssetBundle::loadEntry(int index) {
    Entry& entry = _entries[index];
    if (entry.asset) return entry.asset;
    try {
        // The flag is set while `makeAsset` runs further up the call chain. Meeting it again means
        // a circle, such as A needing B and B needing A, which would otherwise recurse until the
        // chain limit.
        if (entry.isLoading) throw AssetError("it refers to itself");
        if (referenceChainLength >= longestReferenceChain) throw AssetError("too long a chain of references");
        const ScopedValue loading(entry.isLoading, true);
        const ScopedValue chain(referenceChainLength, referenceChainLength + 1);
        // The asset is stored only when `makeAsset` returns, so a load that failed is tried anew
        // the next time.
        return entry.asset = makeAsset(entry);
    } catch (const std::exception& error) {
        // Every standard exception, a JSON error for example, becomes an `AssetError` here, the
        // one type that `tryLoadAsset`, `makePictures` and `loadAllAssets` catch.
        throw AssetError(fmt::format("Cannot load \"{}\" of the bundle \"{}\": {}", entry.path, _name, error.what()));
    }
}

std::shared_ptr<Asset> AssetBundle::makeAsset(const Entry& entry) const {
    AssetSource source{entry.path, _archive->read(entry.path), entry.settings};
    std::shared_ptr<Asset> asset = Assets::load(source);
    // A name that the loader has set itself is kept.
    if (asset && asset->name.empty()) asset->name = assetStem(entry.path);
    return asset;
}

AssetRequest<std::shared_ptr<Asset>> AssetBundle::loadAssetAsync(std::string assetName) {
    // The request does not hold the bundle: when that is gone before the load runs, the result is
    // null.
    return AssetRequest<std::shared_ptr<Asset>>([self = Handle(*this), assetName = std::move(assetName)] {
        return self ? self->tryLoadAsset(assetName) : nullptr;
    });
}

void AssetBundle::makePictures() {
    for (int i = 0; i < std::ssize(_entries); ++i) {
        const std::string_view extension = assetExtension(_entries[i].path);
        if (extension != ".png" && extension != SpriteAtlas::extension) continue;
        try {
            // The result can be dropped, because the entry keeps the asset for later loads.
            loadEntry(i);
        } catch (const AssetError& error) {
            report(error);
        }
    }
}

std::vector<std::shared_ptr<Asset>> AssetBundle::loadAllAssets() {
    std::vector<std::shared_ptr<Asset>> assets;
    for (int i = 0; i < std::ssize(_entries); ++i) {
        try {
            assets.push_back(loadEntry(i));
        } catch (const AssetError& error) {
            report(error);
        }
    }
    return assets;
}

AssetRequest<std::vector<std::shared_ptr<Asset>>> AssetBundle::loadAllAssetsAsync() {
    using List = std::vector<std::shared_ptr<Asset>>;
    return AssetRequest<List>([self = Handle(*this)] { return self ? self->loadAllAssets() : List(); });
}

void AssetBundle::unload() {
    // From here on `allOpen` leaves the bundle out. The name table holds positions in `_entries`,
    // so the two must be emptied together.
    _archive.reset();
    _entriesByName.clear();
    _entries.clear();
}

}  // namespace cb
