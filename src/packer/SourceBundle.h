#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace cb {

/// One folder of the content, turned into the assets of a bundle.
struct SourceBundle {
    struct Reference {
        std::string from;  ///< the file, for messages
        std::string to;
    };

    /// A folder that is missing gives an empty bundle. Throws `PackError`.
    static SourceBundle read(std::string name, const std::filesystem::path& folder);

    std::string name;
    std::vector<AssetSource> assets;
    /// Every text beginning "Assets/" in the files of the engine's own JSON formats.
    std::vector<Reference> references;
};

}  // namespace cb
