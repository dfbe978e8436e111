#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace cb {

/// Where one renderer of a model finds its baked light.
struct RendererInfo {
    Handle<Renderer> renderer;
    int lightmapIndex = 0;  ///< into `Model_LoadBaked::m_Lightmaps`
    Vec4 lightmapOffsetScale{1, 1, 0, 0};

    void describe(Fields& fields);
};

/// Brings a model's baked lightmaps into whatever scene shows it, each lightmap once in a run.
class Model_LoadBaked : public Component {
public:
    static inline int bakedLayerMaskIndex = 21;
    /// Scene name + "_" + lightmap name.
    static inline std::vector<std::string> hasAddList;

    std::vector<RendererInfo> m_RendererInfo;
    std::vector<std::string> m_Lightmaps;
    /// The scene they were baked in, which is also their bundle.
    std::string m_sceneName;

    void ApplyRendererInfo(const std::vector<RendererInfo>& infos,
                           const std::vector<std::shared_ptr<Texture>>& combinedLightmaps) const;

    void describe(Fields& fields) override;
    void onCreate() override;
};

}  // namespace cb
