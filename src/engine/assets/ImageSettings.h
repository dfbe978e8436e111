#pragma once

#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/core/Json.h"

namespace cb {

class Fields;

/// What a bundle's index says of an image, of an atlas's page, or of one sprite on that page.
struct ImageSettings {
    Rect rect;  ///< in pixels of the texture; the packer fills it in
    Vec2 pivot{0.5f, 0.5f};
    Vec4 border;
    float pixelsPerUnit = cb::pixelsPerUnit;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;

    /// Throws `TemplateError`.
    static ImageSettings fromJson(const Json& json);
    void describe(Fields& fields);

    std::shared_ptr<Texture> makeTexture(std::string png) const;
    std::shared_ptr<Sprite> makeSprite(std::shared_ptr<Texture> texture) const;
};

}  // namespace cb
