/*
 * Cuts a path into file name, stem and extension, all as views into the caller's text, which must
 * outlive them.
 */
#include "engine/assets/Asset.h"

namespace cb {

std::string_view assetFileName(std::string_view path) {
    // Without a slash, `rfind` gives npos, and npos + 1 wraps to 0, which keeps the whole path.
    return path.substr(path.rfind('/') + 1);
}

std::string_view assetStem(std::string_view path) {
    const std::string_view fileName = assetFileName(path);
    return fileName.substr(0, fileName.rfind('.'));
}

std::string_view assetExtension(std::string_view path) {
    return assetFileName(path).substr(assetStem(path).size());
}

}  // namespace cb
