/*
 * Chooses by a path's extension how the bytes of a bundle's file become an asset, and finds assets
 * by path across the open bundles. `addKind` fills the table of loaders that `load` reads, so a
 * kind must be added before its files are loaded; until then they come out as a `TextAsset`.
 * Several loaders move the bytes out of the source, so a source serves for one load.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ImageSettings.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Strings.h"

namespace cb {

namespace {

OrderedMap<std::string, Assets::Loader> loaders;

std::shared_ptr<Asset> loadImage(AssetSource& source) {
    const ImageSettings settings = ImageSettings::fromJson(source.settings);
    std::shared_ptr<Texture> texture = settings.makeTexture(std::move(source.bytes));
    // The bundle names only the asset that a loader returns, here the sprite, so the texture
    // beneath it gets its name now.
    texture->name = assetStem(source.path);
    return settings.makeSprite(std::move(texture));
}

std::shared_ptr<Asset> loadAtlas(AssetSource& source) {
    const auto page = ImageSettings::fromJson(source.settings.find("page")).makeTexture(std::move(source.bytes));
    page->name = assetStem(source.path);

    auto atlas = std::make_shared<SpriteAtlas>();
    const Json sprites = source.settings.find("sprites");
    for (int i = 0; i < sprites.size(); ++i) {
        // All sprites of the atlas share the one page. Each is named by its key in the index, as
        // it has no file of its own.
        const std::shared_ptr<Sprite> sprite = ImageSettings::fromJson(sprites[i]).makeSprite(page);
        sprite->name = sprites.keyAt(i);
        atlas->add(sprite);
    }
    return atlas;
}

std::shared_ptr<Asset> loadRenderTexture(AssetSource& source) {
    const Json json = source.json();
    return std::make_shared<RenderTexture>(json.find("width").asInt(), json.find("height").asInt());
}

std::shared_ptr<Asset> loadSound(AssetSource& source) {
    return std::make_shared<AudioClip>(std::move(source.bytes));
}

std::shared_ptr<Asset> loadTemplate(AssetSource& source) {
    return std::make_shared<ObjectTemplate>(source.json(), assetStem(source.path));
}

std::shared_ptr<Asset> loadManifest(AssetSource& source) {
    return std::make_shared<AssetBundleManifest>(source.json());
}

}  // namespace

void Assets::addKind(std::string_view extension, Loader loader) {
    // Lower case here and in `load`, so that ".PNG" finds the loader of ".png". Adding an
    // extension again replaces its loader.
    loaders[toLower(extension)] = loader;
}

void Assets::addBasicKinds() {
    addKind(".png", &loadImage);
    addKind(SpriteAtlas::extension, &loadAtlas);
    addKind(".rendertexture", &loadRenderTexture);
    for (const char* extension : {".mp3", ".ogg", ".wav"}) addKind(extension, &loadSound);
    addKind(ObjectTemplate::extension, &loadTemplate);
    addKind(AssetBundleManifest::extension, &loadManifest);
}

std::shared_ptr<Asset> Assets::load(AssetSource& source) {
    const Loader loader = loaders.valueOr(toLower(assetExtension(source.path)));
    return loader ? loader(source) : std::make_shared<TextAsset>(std::move(source.bytes));
}

std::shared_ptr<Asset> Assets::find(std::string_view path) {
    // The list runs from the oldest bundle on, so the one opened first wins when several hold the
    // same path.
    for (const std::shared_ptr<AssetBundle>& bundle : AssetBundle::allOpen()) {
        if (bundle->hasPath(path)) return bundle->loadAsset(path);
    }
    return nullptr;
}

}  // namespace cb
