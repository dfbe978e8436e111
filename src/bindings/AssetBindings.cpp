/*
 * Exposes assets to scripts: images, text, sound and object templates, with Asset as their common
 * base, and the loader that fetches them. Most properties are read-only, so scripts use loaded
 * assets rather than edit them.
 */
#include "bindings/Bindings.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/Binder.h"

namespace cb {

namespace {

void bindImages(ScriptModule& module) {
    module.type<Texture, Asset>("Texture").property("width", &Texture::width).property("height", &Texture::height);

    // Declares width and height again with setters, since the ones inherited from Texture can only
    // be read.
    module.type<RenderTexture, Texture>("RenderTexture")
        .constructor<int, int>()
        .property("width", &RenderTexture::width, &RenderTexture::setWidth)
        .property("height", &RenderTexture::height, &RenderTexture::setHeight)
        .method("release", &RenderTexture::release);

    // A script can build a sprite from a texture it shares ownership of, but cannot change it
    // afterwards.
    module.type<Sprite, Asset>("Sprite")
        .constructor<std::shared_ptr<Texture>>()
        .readOnlyField("texture", &Sprite::texture)
        .readOnlyField("rect", &Sprite::rect)
        .readOnlyField("pivot", &Sprite::pivot)
        .readOnlyField("border", &Sprite::border)
        .readOnlyField("pixelsPerUnit", &Sprite::pixelsPerUnit);

    module.type<SpriteAtlas, Asset>("SpriteAtlas")
        .method("getSprite", &SpriteAtlas::getSprite)
        .property("spriteCount", [](SpriteAtlas& self) { return self.sprites.size(); });
}

}  // namespace

void bindAssets(ScriptModule& module) {
    module.type<Asset>("Asset").field("name", &Asset::name);
    module.type<TextAsset, Asset>("TextAsset").readOnlyField("text", &TextAsset::text);
    module.type<AudioClip, Asset>("AudioClip");
    // The last argument of instantiate may be left out or passed as null.
    module.type<ObjectTemplate, Asset>("ObjectTemplate")
        .property("root", &ObjectTemplate::root)
        .method("instantiate", &ObjectTemplate::instantiate, defaults(nullptr).orNull());
    bindImages(module);

    // Scripts cannot choose a template argument, so the loader is bound once, for the base type.
    module.statics("Resources").function("load", &Resources::load<Asset>);
}

}  // namespace cb
