/*
 * Turns the settings stored as JSON for one image into the texture and sprite built from it.
 * `describe` ties each key to its field, `fromJson` fills and checks them, and the two makers copy
 * them onto new assets.
 */
#include "engine/assets/ImageSettings.h"

#include "engine/scene/Fields.h"

namespace cb {

ImageSettings ImageSettings::fromJson(const Json& json) {
    ImageSettings settings;
    Fields::read(settings, json, nullptr, {});
    // `Sprite::localRect` divides by this value, so zero must not get through.
    if (settings.pixelsPerUnit <= 0) throw TemplateError("\"pixelsPerUnit\": expected a number above 0");
    return settings;
}

void ImageSettings::describe(Fields& fields) {
    fields("rect", rect);
    fields("pivot", pivot);
    fields("border", border);
    fields("pixelsPerUnit", pixelsPerUnit);
    // The names stand in the order of the enumerators of `TextureFilter`, as those below do for
    // `TextureWrap`; keep them in step.
    fields("filter", filter, {"linear", "point"});
    fields("wrap", wrap, {"clamp", "repeat"});
}

// Only the size of `rect` counts here. It must equal the size of the picture, or decoding throws.
std::shared_ptr<Texture> ImageSettings::makeTexture(std::string png) const {
    auto texture = std::make_shared<Texture>(std::move(png), toInt(rect.width), toInt(rect.height));
    texture->filter = filter;
    texture->wrap = wrap;
    return texture;
}

// `pivot` is a fraction here and the constructor turns it into pixels: (0.5, 0.5) of a 64 by 32
// `rect` becomes (32, 16).
std::shared_ptr<Sprite> ImageSettings::makeSprite(std::shared_ptr<Texture> texture) const {
    auto sprite = std::make_shared<Sprite>(std::move(texture), rect, pivot);
    sprite->border = border;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

}  // namespace cb
