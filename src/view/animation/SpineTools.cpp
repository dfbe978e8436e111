/*
 * Manages the `SkeletonMaterialOverrides` list that replaces materials on a world skeleton: one
 * call fills and applies it, the others switch it or read replacements from it. Only the filling
 * call creates the component; without it the reading calls answer with null or an empty list.
 */
#include "view/animation/SpineTools.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Lists.h"
#include "framework/services/LogsManager.h"
#include "view/color/ShaderTools.h"

namespace cb {

void SpineTools::setSpineRendererOverride(SceneObject& obj, const Replacements& m2M) {
    if (!obj.getComponent<SkeletonAnimation>()) {
        return LogsManager::errorTag(obj.name() + " has no skeleton renderer", "");
    }
    auto& overrides = obj.getOrAddComponent<SkeletonMaterialOverrides>();
    for (const auto& [original, replacement] : m2M) {
        const SkeletonMaterialOverrides::Entry entry{true, original, replacement};
        // With A to B listed, passing A to B and A to C adds only the second pair, and both then
        // stand in the list.
        if (!contains(overrides.entries, entry)) overrides.entries.push_back(entry);
    }
    overrides.apply();
}

std::shared_ptr<Material> SpineTools::getCusOverrideMate(const SceneObject& obj, const Material* originalMate,
                                                         bool isTrans, bool enable) {
    auto* overrides = obj.getComponent<SkeletonMaterialOverrides>();
    if (!overrides) return nullptr;
    overrides->setEnabled(enable);

    // The shader lookup takes the opposite flag, so `isTrans` goes in negated.
    const std::string_view shaderName = ShaderTools::getSpineTransShaderName(!isTrans);
    std::shared_ptr<Material> last;
    for (const auto& entry : overrides->entries) {
        const bool usesShader = entry.replacement && entry.replacement->shader()->name == shaderName;
        if (usesShader && entry.original.get() == originalMate) last = entry.replacement;
    }
    return last;
}

Materials SpineTools::getAllNeedTransMate(const SceneObject& obj) {
    Materials replacements;
    if (const auto* overrides = obj.getComponent<SkeletonMaterialOverrides>()) {
        // Copied one for one in list order, so repeats and null replacements come through.
        for (const auto& entry : overrides->entries) replacements.push_back(entry.replacement);
    } else {
        LogsManager::errorTag("SpineTools:getAllNeedTransMate" + obj.name() + " has no material overrides", "");
    }
    return replacements;
}

}  // namespace cb
