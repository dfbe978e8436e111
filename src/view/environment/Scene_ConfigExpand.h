#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace cb {

/// A scene's render settings, written when the component is enabled, and the quality defaults of the first run.
class Scene_ConfigExpand : public Component {
public:
    static inline bool hasInitQuality = false;

    /// How every camera draws from now on, when set.
    std::shared_ptr<RenderPipelineAsset> pipelineAsset;
    std::string sceneName;
    bool fog = false;
    std::string skybox;
    Color subtractiveShadowColor;
    float flareStrength = 1;
    Color ambientLight;
    Color ambientGroundColor;
    Color ambientEquatorColor;
    Color ambientSkyColor;
    AmbientMode ambientMode = AmbientMode::Flat;
    float fogDensity = 0.01f;
    Color fogColor;
    FogMode fogMode = FogMode::Linear;
    float fogEndDistance = 300;
    float fogStartDistance = 0;
    float ambientIntensity = 1;
    float flareFadeSpeed = 3;
    ReflectionMode defaultReflectionMode = ReflectionMode::Skybox;
    int reflectionBounces = 1;
    float reflectionIntensity = 1;

    void useSettings() const;

    void describe(Fields& fields) override;
    void onEnable() override;
};

}  // namespace cb
