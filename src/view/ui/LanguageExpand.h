#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace cb {

class Image;
class Sprite;

/// Shows the picture of the player's language: one sprite for each language, in the order of the language index.
class LanguageExpand final : public Component {
public:
    Handle<Image> sourceImage;
    std::vector<std::shared_ptr<Sprite>> spriteList;

    void onEnable() override;
    void describe(Fields& fields) override;
};

}  // namespace cb
