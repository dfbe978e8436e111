#pragma once

#include <span>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Bitmap.h"
#include "engine/core/Json.h"

namespace cb {

/// An image of the content, in pixels.
struct SourceImage {
    std::string path;  ///< as an asset: it ends in ".png"
    Bitmap pixels;
    Json settings;

    /// Draws an SVG file or decodes a PNG file, with the settings that its folder's list has for it.
    static SourceImage read(const AssetSource& file, const Json& folderSettings);

    AssetSource toAsset() const;
};

/// Lays the images out on one page. Throws `PackError` when they do not fit or two have one name.
AssetSource buildAtlas(std::string path, std::span<const SourceImage* const> images);

}  // namespace cb
