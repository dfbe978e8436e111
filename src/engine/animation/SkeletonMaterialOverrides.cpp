/*
 * Copies the enabled entries into the material map of the `SkeletonAnimation` on the same object,
 * and on disabling takes out those that are still in force there.
 */
#include "engine/animation/SkeletonMaterialOverrides.h"

#include "engine/animation/SkeletonAnimation.h"

namespace cb {

void SkeletonMaterialOverrides::apply() {
    auto* skeleton = object().getComponent<SkeletonAnimation>();
    if (!skeleton) return;
    for (const Entry& entry : entries) {
        if (entry.enabled) skeleton->materialOverrides[entry.original] = entry.replacement;
    }
}

void SkeletonMaterialOverrides::onDisable() {
    auto* skeleton = object().getComponent<SkeletonAnimation>();
    if (!skeleton) return;
    auto& installed = skeleton->materialOverrides;
    for (const Entry& entry : entries) {
        // A replacement that something else has installed for the same original since then stays.
        if (installed.valueOr(entry.original) == entry.replacement) installed.erase(entry.original);
    }
}

}  // namespace cb
