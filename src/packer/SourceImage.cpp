/*
 * Turns image files into bitmaps with merged settings, then into assets, either one by one or
 * together on an atlas page. Both ways add a "rect" to the settings that says where the pixels
 * lie: the whole bitmap for a single image, the inner area without its margin for a sprite. Images
 * that share an atlas need distinct file stems, because the stem becomes the sprite's key.
 */
#include "packer/SourceImage.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/ImageSettings.h"
#include "engine/assets/ShelfPacker.h"
#include "packer/PackError.h"

namespace cb {

namespace {

constexpr int margin = 1;
constexpr int smallestPageSide = 64;
constexpr int largestPageSide = 4096;

Json withRect(const Json& settings, int x, int y, const Bitmap& pixels) {
    // `Json` copies share their members, so without the clone "rect" would end up in the image's
    // own settings.
    Json placed = settings.clone();
    placed.set("rect", Json::array({x, y, pixels.width(), pixels.height()}));
    return placed;
}

struct Layout {
    int width, height;
    std::vector<ShelfPacker::Place> places;
};

/// On the smallest square page that holds them, cut off above the last row.
Layout layOut(std::span<const SourceImage* const> images) {
    for (int side = smallestPageSide; side <= largestPageSide; side *= 2) {
        ShelfPacker room(side, side);
        std::vector<ShelfPacker::Place> places;
        for (const SourceImage* image : images) {
            // The margin counts on both sides: an image 62 pixels wide takes 64 columns, while one
            // of 63 needs 65 and so a page of 128.
            const auto place = room.add(image->pixels.width() + 2 * margin, image->pixels.height() + 2 * margin);
            if (place) places.push_back(*place);
        }
        if (places.size() == images.size()) return {side, std::max(room.usedHeight(), 1), std::move(places)};
    }
    throw PackError(fmt::format("its images do not fit on {0} by {0} pixels", largestPageSide));
}

}  // namespace

SourceImage SourceImage::read(const AssetSource& file, const Json& folderSettings) {
    const Json settings = Json::object();
    // The entry for all files comes first, so that the file's own entry overrides it.
    for (const Json& given : {folderSettings.find("*"), folderSettings.find(assetStem(file.path))}) {
        for (int i = 0; i < given.size(); ++i) settings.set(given.keyAt(i), given[i]);
    }
    const float scale = settings.has("scale") ? settings["scale"].asFloat() : 1;
    // The scale only matters for drawing an SVG, so it is kept out of the check below and out of
    // the asset.
    settings.remove("scale");
    ImageSettings::fromJson(settings);  // throws what the game would throw later

    const std::string_view extension = assetExtension(file.path);
    return {file.path.substr(0, file.path.size() - extension.size()) + ".png",
            extension == ".svg" ? Bitmap::drawSvg(file.bytes, scale) : Bitmap::decodePng(file.bytes), settings};
}

AssetSource SourceImage::toAsset() const {
    return {path, pixels.encodePng(), withRect(settings, 0, 0, pixels)};
}

AssetSource buildAtlas(std::string path, std::span<const SourceImage* const> images) {
    std::vector<const SourceImage*> tallestFirst(images.begin(), images.end());
    std::ranges::stable_sort(tallestFirst, std::greater(), [](const auto* image) { return image->pixels.height(); });
    const Layout layout = layOut(tallestFirst);

    Bitmap page(layout.width, layout.height);
    const Json sprites = Json::object();
    for (size_t i = 0; i < tallestFirst.size(); ++i) {
        const SourceImage& image = *tallestFirst[i];
        // Places follow the sorted order, not that of `images`.
        const auto [x, y] = layout.places[i];
        const std::string_view name = assetStem(image.path);
        if (sprites.has(name)) throw PackError(fmt::format("two of its images are named \"{}\"", name));
        // At place (0, 0), an image of 10 by 20 gets the rect [1, 1, 10, 20].
        page.paste(image.pixels.extruded(margin), x, y);
        sprites.set(name, withRect(image.settings, x + margin, y + margin, image.pixels));
    }
    return {std::move(path), page.encodePng(),
            Json::object({{"page", withRect(Json::object(), 0, 0, page)}, {"sprites", sprites}})};
}

}  // namespace cb
