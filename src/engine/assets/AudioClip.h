#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace cb {

/// A sound file (".mp3", ".ogg", ".wav"), still encoded. Its bytes tell the format; its extension need not.
class AudioClip : public Asset {
public:
    explicit AudioClip(std::string bytes = {}) : bytes(std::move(bytes)) {}

    const std::string bytes;
    /// The mixer keeps the decoded sound here, so that it lives as long as the clip.
    std::shared_ptr<void> decoded;
};

}  // namespace cb
