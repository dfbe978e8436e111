/*
 * Draws the camera's picture through the hologram material and puts the result back in the same
 * target. `Setup` names the targets, `execute` records and runs the commands, and
 * `onCameraCleanup` gives back the temporary image. `_images` links the last two, so the cleanup
 * has to follow the `execute` whose image it releases.
 */
#include "view/effects/HologramBlockRenderPass.h"

#include "engine/core/Console.h"

namespace cb {

HologramBlockRenderPass::HologramBlockRenderPass() {
    if (std::shared_ptr<Shader> shader = Shader::find(ShaderNames::hologram)) {
        holoMat = std::make_shared<Material>(std::move(shader));
    }
}

void HologramBlockRenderPass::setNoiseTex(std::shared_ptr<Texture> _tex) {
    // Copied, not moved, because the material takes the same pointer next; the field is set even
    // when there is no material.
    _NoiseTex = _tex;
    if (holoMat) holoMat->setTexture(_NoiseTexId, std::move(_tex));
}

void HologramBlockRenderPass::setEffectTex(std::shared_ptr<Texture> _tex) {
    _EffectTex = _tex;
    if (holoMat) holoMat->setTexture(_EffectTexId, std::move(_tex));
}

void HologramBlockRenderPass::Setup(std::string_view currentTarget, std::string_view dest) {
    this->currentTarget = currentTarget;
    destination = dest;
}

void HologramBlockRenderPass::execute(CameraImages& images) {
    // Leaving before `_images` is set means that the cleanup has no temporary image to release.
    if (!holoMat) return Console::log("材质没找到！");
    holoMat->setMainTextureScale({0.5f, 0.5f});
    holoMat->setMainTextureOffset({0.6f, 0.6f});

    _images = &images;
    std::unique_ptr<CommandBuffer> cmd = RenderPipeline::getCommandBuffer(k_RenderTag);
    Render(*cmd);
    cmd->execute(images);
    RenderPipeline::releaseCommandBuffer(std::move(cmd));
}

void HologramBlockRenderPass::Render(CommandBuffer& cmd) {
    cmd.getTemporary(m_temporaryColorTexture, filterMode);
    // The material is applied on the way into the temporary image and the plain copy brings the
    // result back, so no blit reads and writes the same picture.
    cmd.blit(currentTarget, m_temporaryColorTexture, holoMat.get(), blitShaderPassIndex);
    cmd.blit(m_temporaryColorTexture, currentTarget);
}

void HologramBlockRenderPass::onCameraCleanup(const Camera&) {
    if (_images && destination == CameraImages::cameraTarget) _images->releaseTemporary(m_temporaryColorTexture);
    _images = nullptr;
}

}  // namespace cb
