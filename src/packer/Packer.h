#pragma once

#include <filesystem>

#include "packer/PackError.h"

namespace cb {

/// Turns a content folder (docs/content.md) into packaged data: the built-in resources, the bundles, their manifest
/// and the version list. The same content gives the same bytes. Throws `PackError`; faulty content leaves
/// `dataFolder` as it was.
void packContent(const std::filesystem::path& contentFolder, const std::filesystem::path& dataFolder);

}  // namespace cb
