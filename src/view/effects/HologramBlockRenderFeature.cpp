/*
 * Turns a ".pipeline" file into a pipeline asset that holds hologram features, each of which
 * supplies one render pass. The loader only stores the textures in `_set`; `create` builds the
 * pass and hands them over. So `create` has to run after the loader has filled `_set` and before
 * `addRenderPasses`, which dereferences the pass.
 */
#include "view/effects/HologramBlockRenderFeature.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Sprite.h"

namespace cb {

namespace {

constexpr std::string_view featureType = "HologramBlockRenderFeature";

/// Null for an absent key. Images are found as sprites.
std::shared_ptr<Texture> textureAt(const Json& feature, std::string_view key) {
    const Json path = feature.find(key);
    return path.isNull() ? nullptr : Assets::require<Sprite>(path.asString())->texture;
}

std::shared_ptr<Asset> loadPipeline(AssetSource& source) {
    auto pipeline = std::make_shared<RenderPipelineAsset>();
    for (const Json feature : source.json().find("features")) {
        const std::string type = feature.find("type").asString();
        // One unknown type fails the whole load, so a pipeline never comes back with a feature
        // silently left out.
        if (type != featureType) throw AssetError("no render feature \"" + type + "\"");
        auto hologram = std::make_shared<HologramBlockRenderFeature>();
        hologram->_set = {textureAt(feature, "noiseTex"), textureAt(feature, "effectTex")};
        pipeline->features.push_back(std::move(hologram));
    }
    return pipeline;
}

}  // namespace

void HologramBlockRenderFeature::addPipelineKind() {
    Assets::addKind(".pipeline", &loadPipeline);
}

void HologramBlockRenderFeature::create() {
    m_ScriptablePass = std::make_unique<HologramBlockRenderPass>();
    m_ScriptablePass->renderPassEvent = RenderPassEvent::AfterPostProcessing;
    m_ScriptablePass->setNoiseTex(_set._noiseTex);
    m_ScriptablePass->setEffectTex(_set._effectTex);
}

void HologramBlockRenderFeature::addRenderPasses(const Camera&, std::vector<RenderPass*>& passes) {
    // Source and destination are both the camera's target: the pass draws back in place, and its
    // `onCameraCleanup` releases the temporary image only for that destination.
    m_ScriptablePass->Setup(CameraImages::cameraTarget, CameraImages::cameraTarget);
    // The list gets a bare pointer while the feature keeps ownership, so the feature must live
    // until the passes have run.
    passes.push_back(m_ScriptablePass.get());
}

}  // namespace cb
