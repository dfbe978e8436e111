#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"

namespace cb {

/// Redraws a camera's picture through the hologram material.
class HologramBlockRenderPass : public RenderPass {
public:
    static constexpr std::string_view k_RenderTag = "Hologram Effects";
    static constexpr std::string_view _NoiseTexId = "_NoiseTex";
    static constexpr std::string_view _EffectTexId = "_EffectTex";

    HologramBlockRenderPass();

    int blitShaderPassIndex = 0;
    std::shared_ptr<Texture> _NoiseTex;
    std::shared_ptr<Texture> _EffectTex;
    /// The picture that the pass is to end in.
    std::string_view destination = CameraImages::cameraTarget;
    /// Null when its shader is missing.
    std::shared_ptr<Material> holoMat;
    std::string_view currentTarget = CameraImages::cameraTarget;
    std::string_view m_temporaryColorTexture = "temporaryColorTexture";
    TextureFilter filterMode = TextureFilter::Linear;

    void setNoiseTex(std::shared_ptr<Texture> _tex);
    void setEffectTex(std::shared_ptr<Texture> _tex);
    void Setup(std::string_view currentTarget, std::string_view dest);
    void Render(CommandBuffer& cmd);

    void execute(CameraImages& images) override;
    void onCameraCleanup(const Camera& camera) override;

private:
    CameraImages* _images = nullptr;  ///< while the camera draws
};

}  // namespace cb
