#pragma once

#include <memory>
#include <vector>

#include "engine/animation/SkeletonMaterialOverrides.h"
#include "engine/core/OrderedMap.h"
#include "engine/render/Material.h"

namespace cb {

/// Keeps lists of replacements for the materials of world skeletons.
class SpineTools {
public:
    using Replacements = OrderedMap<std::shared_ptr<Material>, std::shared_ptr<Material>>;

    /// Adds the pairs that the object's list lacks, and installs the list.
    static void setSpineRendererOverride(SceneObject& obj, const Replacements& m2M);
    static std::vector<SkeletonMaterialOverrides::Entry>& getCusOverMates(
        SkeletonMaterialOverrides& tempSkRenderCusMate) {
        return tempSkRenderCusMate.entries;
    }
    /// Switches the whole list on or off, then gives the last replacement for that material that uses the colour
    /// transform (`isTrans`) or colour matrix shader; null when there is none.
    static std::shared_ptr<Material> getCusOverrideMate(const SceneObject& obj, const Material* originalMate,
                                                        bool isTrans, bool enable);
    static Materials getAllNeedTransMate(const SceneObject& obj);

    /// These two have no effect: a list is switched as a whole.
    static void changeObjOverrideState(SceneObject&, bool /*enable*/, int /*index*/) {}
    static void changeOverrideState(SkeletonMaterialOverrides&, bool /*enable*/, int /*index*/) {}
};

}  // namespace cb
