/*
 * Folds the groups from an object up to its root into one sum: alphas multiply, and a flag holds
 * only while no enabled group clears it.
 */
#include "engine/ui/GroupAlpha.h"

#include <algorithm>

#include "engine/scene/Fields.h"

namespace cb {

GroupAlpha::Sum GroupAlpha::Sum::with(const SceneObject& object) const {
    const auto* group = object.getComponent<GroupAlpha>();
    if (!group || !group->enabled()) return *this;
    // Clamping comes before multiplying, so an alpha of 2 counts as 1 and cannot undo a 0.5 above.
    return {alpha * std::clamp(group->alpha, 0.0f, 1.0f), interactable && group->interactable,
            blocksRaycasts && group->blocksRaycasts};
}

GroupAlpha::Sum GroupAlpha::sumFor(const SceneObject* object) {
    Sum sum;
    for (; object; object = object->parent()) sum = sum.with(*object);
    return sum;
}

void GroupAlpha::describe(Fields& fields) {
    fields("alpha", alpha);
    fields("interactable", interactable);
    fields("blocksRaycasts", blocksRaycasts);
}

}  // namespace cb
