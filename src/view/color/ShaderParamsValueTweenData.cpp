/*
 * Maps the progress of the base tween onto any number of named material properties. Every update
 * interpolates each property between its stored ends and writes it to the material. The keys are
 * cleared when the run ends, so they must be added again before the next one.
 */
#include "view/color/ShaderParamsValueTweenData.h"

#include "engine/render/Material.h"
#include "framework/services/LogsManager.h"

namespace cb {

void ShaderParamsValueTweenData::addOneKeyValue(std::string_view key, std::vector<float> fromValue,
                                                std::vector<float> toValue) {
    if (fromValue.empty() || fromValue.size() != toValue.size()) {
        LogsManager::errorTag("shaderError", "start and end values do not match:", key, fromValue.size(),
                              toValue.size());
        return;
    }
    // Adding a key again replaces its range. All three lists have the same length, which
    // applyOneValue relies on when it indexes them together.
    _properties[key] = {fromValue, std::move(toValue), fromValue};
}

void ShaderParamsValueTweenData::updateValue(float va) {
    const auto keepAlive = shared(this);
    // This runs the update callback, which may stop the tween and release it; the reference above
    // keeps the object valid, and the loop then finds no keys.
    BaseTweenData::updateValue(va);
    for (auto& [key, property] : _properties) applyOneValue(key, property);
}

void ShaderParamsValueTweenData::applyOneValue(const std::string& key, Property& property) const {
    for (size_t i = 0; i < property.from.size(); ++i) {
        // From 2 to 6 at a progress of 0.25 gives 3. The progress is not clamped, so an ease that
        // overshoots carries the property past its end.
        property.current[i] = property.from[i] + (property.to[i] - property.from[i]) * currentValue;
    }
    if (!mat) return;
    // A material's property holds up to four numbers.
    Vec4 value;
    for (int i = 0; i < Vec4::length() && i < std::ssize(property.current); ++i) value[i] = property.current[i];
    mat->setVector(key, value);
}

}  // namespace cb
