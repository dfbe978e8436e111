#pragma once

#include <filesystem>
#include <stdexcept>

namespace cb {

/// Content that cannot be packed; the text names the file and says why.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Turns a content folder (docs/content.md) into packaged data: the built-in resources, the bundles, their manifest
/// and the version list. The same content gives the same bytes. Throws `PackError` and leaves `dataFolder` as it was.
void packContent(const std::filesystem::path& contentFolder, const std::filesystem::path& dataFolder);

}  // namespace cb
