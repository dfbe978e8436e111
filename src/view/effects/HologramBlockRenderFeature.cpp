#include "view/effects/HologramBlockRenderFeature.h"

namespace cb {

void HologramBlockRenderFeature::create() {
    m_ScriptablePass = std::make_unique<HologramBlockRenderPass>();
    m_ScriptablePass->renderPassEvent = RenderPassEvent::AfterPostProcessing;
    m_ScriptablePass->setNoiseTex(_set._noiseTex);
    m_ScriptablePass->setEffectTex(_set._effectTex);
}

void HologramBlockRenderFeature::addRenderPasses(const Camera&, std::vector<RenderPass*>& passes) {
    m_ScriptablePass->Setup(CameraImages::cameraTarget, CameraImages::cameraTarget);
    passes.push_back(m_ScriptablePass.get());
}

}  // namespace cb
