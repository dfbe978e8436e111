#pragma once

#include <memory>

#include "view/effects/HologramBlockRenderPass.h"

namespace cb {

/// Shows every camera's picture as a hologram, after its post-processing.
class HologramBlockRenderFeature : public RenderFeature {
public:
    struct Setting {
        std::shared_ptr<Texture> _noiseTex;
        std::shared_ptr<Texture> _effectTex;
    };

    Setting _set;
    std::unique_ptr<HologramBlockRenderPass> m_ScriptablePass;

    void create() override;
    void addRenderPasses(const Camera& camera, std::vector<RenderPass*>& passes) override;

    /// Lets ".pipeline" files name it as {"type": "HologramBlockRenderFeature", "noiseTex": IMAGE,
    /// "effectTex": IMAGE}, the images by path.
    static void addPipelineKind();
};

}  // namespace cb
