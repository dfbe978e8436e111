/*
 * Keeps a screen effect's material in step with its shader: `onCreate` looks up the name bound by
 * `describe`, and each call of `Material` checks the pair again.
 */
#include "view/effects/ScreenEffectBase.h"

#include "engine/scene/Fields.h"

namespace cb {

const std::shared_ptr<cb::Material>& ScreenEffectBase::Material() {
    material = CheckShaderAndCreatMat(shader, material);
    return material;
}

std::shared_ptr<cb::Material> ScreenEffectBase::CheckShaderAndCreatMat(const std::shared_ptr<Shader>& shader,
                                                                       const std::shared_ptr<cb::Material>& material) {
    // Every shader of ours runs on every device the game supports.
    if (!shader) return nullptr;
    // Handing back the same material keeps the values already set on it.
    if (material && material->shader() == shader) return material;
    return std::make_shared<cb::Material>(shader);
}

void ScreenEffectBase::describe(Fields& fields) {
    fields("shader", _shaderName);
}

void ScreenEffectBase::onCreate() {
    // An empty name leaves `shader` alone, so a derived class can put in its own default
    // afterwards.
    if (!_shaderName.empty()) shader = Shader::find(_shaderName);
}

}  // namespace cb
