#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Sprite.h"
#include "engine/core/OrderedMap.h"

namespace cb {

/// Sprites that share one texture, by name.
class SpriteAtlas : public Asset {
public:
    static constexpr const char* extension = ".spriteatlas";

    /// Null when the atlas lacks it.
    std::shared_ptr<Sprite> getSprite(std::string_view spriteName) const { return sprites.valueOr(spriteName); }
    void add(const std::shared_ptr<Sprite>& sprite) { sprites[sprite->name] = sprite; }

    OrderedMap<std::string, std::shared_ptr<Sprite>> sprites;
};

}  // namespace cb
