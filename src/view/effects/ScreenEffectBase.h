#pragma once

#include <memory>
#include <string>

#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"

namespace cb {

/// An effect over its camera's picture, drawn through a material of its shader.
class ScreenEffectBase : public ImageEffect {
public:
    /// A template names it by "shader".
    std::shared_ptr<Shader> shader;
    std::shared_ptr<cb::Material> material;

    /// Made on first use, and made anew only when the shader changes. Null without a shader.
    const std::shared_ptr<cb::Material>& Material();
    /// `material` when it already uses `shader`; else a new material of it, or null without a shader.
    static std::shared_ptr<cb::Material> CheckShaderAndCreatMat(const std::shared_ptr<Shader>& shader,
                                                                const std::shared_ptr<cb::Material>& material);

    void describe(Fields& fields) override;
    void onCreate() override;

private:
    std::string _shaderName;
};

}  // namespace cb
