#pragma once

#include <string>

#include "engine/assets/Asset.h"

namespace cb {

/// A file as it stands. Every file whose extension names no other kind loads as one.
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text = {}) : text(std::move(text)) {}

    std::string text;
};

}  // namespace cb
