/*
 * Reads a bundle's source folder into a list of assets and a list of the references found in them,
 * which the packer later turns into dependencies. BundleReader lists the files once and goes over
 * them three times: for image lists, for images and for everything else. The passes share the
 * reader's members, and each depends on what the earlier ones left there. Assets from all passes
 * go through add, which refuses a second one with the same path.
 */
#include "packer/SourceBundle.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Files.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "packer/PackError.h"
#include "packer/SourceImage.h"

namespace cb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view imageListName = "images.json";
constexpr std::array imageExtensions = {".svg", ".png"};
/// The formats in which a path is a reference to another asset.
constexpr std::array linkingExtensions = {".template", ".mat", ".clips", ".skeleton"};

/// With its closing "/"; "" at the top.
std::string_view folderOf(std::string_view path) {
    // "ui/icons/a.png" has 14 characters and its file name 5, so the first 9 remain: "ui/icons/".
    // The result is a view into path and must not outlive it.
    return path.substr(0, path.size() - assetFileName(path).size());
}

class BundleReader {
public:
    BundleReader(SourceBundle& bundle, fs::path folder) : _bundle(bundle), _folder(std::move(folder)) {}

    void read() {
        const std::vector<std::string> paths = listFiles();
        const auto forEachFile = [&](void (BundleReader::*step)(const std::string&)) {
            for (const std::string& path : paths) {
                try {
                    (this->*step)(path);
                } catch (const std::runtime_error& error) {
                    // Steps can throw short messages such as "it cannot be read", because the
                    // file's path is put in front here.
                    throw PackError(fmt::format("{}: {}", (_folder / path).string(), error.what()));
                }
            }
        };
        // An image needs the list of its folder, and "a.png" sorts before "images.json", so lists
        // get their own pass. Atlases need the images of their folder and those below it, so they
        // wait for the last one.
        forEachFile(&BundleReader::readImageList);
        forEachFile(&BundleReader::readImage);
        forEachFile(&BundleReader::readOtherAsset);
    }

private:
    std::vector<std::string> listFiles() const {
        std::vector<std::string> paths;
        if (!fs::exists(_folder)) return paths;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(_folder)) {
            // The generic form has "/" on every platform, so asset paths do not depend on where
            // the packing runs.
            const std::string path = entry.path().lexically_relative(_folder).generic_string();
            if (!entry.is_directory() && !assetFileName(path).starts_with('.')) paths.push_back(path);
        }
        // Directory order is not fixed; sorting keeps the order of assets, and so the packed
        // bytes, the same.
        std::ranges::sort(paths);
        return paths;
    }

    AssetSource load(const std::string& path) const {
        std::optional<std::string> bytes = readFile(_folder / path);
        if (!bytes) throw PackError("it cannot be read");
        return {path, std::move(*bytes)};
    }

    void readImageList(const std::string& path) {
        if (assetFileName(path) == imageListName) _imageLists[folderOf(path)] = load(path).json();
    }

    void readImage(const std::string& path) {
        if (!contains(imageExtensions, assetExtension(path))) return;
        // Only a list in the image's own folder applies, not one from a folder above. The image is
        // kept as well as added, for the atlases of the next pass.
        _images.push_back(SourceImage::read(load(path), _imageLists.valueOr(folderOf(path))));
        add(_images.back().toAsset());
    }

    void readOtherAsset(const std::string& path) {
        const std::string_view extension = assetExtension(path);
        if (contains(imageExtensions, extension) || assetFileName(path) == imageListName) return;
        if (extension == SpriteAtlas::extension) return add(buildAtlas(path, imagesUnder(folderOf(path))));

        AssetSource asset = load(path);
        if (contains(linkingExtensions, extension)) noteReferences(asset.json(), path);
        add(std::move(asset));
    }

    std::vector<const SourceImage*> imagesUnder(std::string_view folder) const {
        std::vector<const SourceImage*> found;
        for (const SourceImage& image : _images) {
            // The closing "/" keeps neighbours out: "ui/" matches "ui/a.png" and "ui/sub/b.png"
            // but not "ui2/c.png". At the top the folder is empty and matches every image. The
            // pointers stay valid because _images no longer grows in the last pass.
            if (image.path.starts_with(folder)) found.push_back(&image);
        }
        return found;
    }

    void noteReferences(const Json& json, const std::string& path) {
        // Looks at strings at any depth, since the function calls itself for each part. The file's
        // full path goes along for the packer's error message.
        if (json.asString().starts_with("Assets/")) {
            _bundle.references.push_back({(_folder / path).string(), json.asString()});
        }
        for (const Json part : json) noteReferences(part, path);
    }

    void add(AssetSource asset) {
        // exchange marks the path as taken and gives the earlier mark, which is false for a new
        // path. Lower case makes "A.mat" and "a.mat" collide, and the asset's path is tested
        // rather than the file's, as the two can differ for an image.
        if (std::exchange(_isTaken[toLower(asset.path)], true)) {
            throw PackError(fmt::format("another file becomes \"{}\" too", asset.path));
        }
        _bundle.assets.push_back(std::move(asset));
    }

    SourceBundle& _bundle;
    fs::path _folder;
    OrderedMap<std::string, Json> _imageLists;
    OrderedMap<std::string, bool> _isTaken;
    std::vector<SourceImage> _images;
};

}  // namespace

SourceBundle SourceBundle::read(std::string name, const fs::path& folder) {
    SourceBundle bundle{std::move(name)};
    BundleReader(bundle, folder).read();
    return bundle;
}

}  // namespace cb
