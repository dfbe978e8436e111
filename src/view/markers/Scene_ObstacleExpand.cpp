/*
 * Describes an obstacle's fields and measures its box. `SetBounds` takes the union of the
 * renderers' bounds while the object stands in a neutral pose, then shifts children and object by
 * opposite amounts.
 */
#include "view/markers/Scene_ObstacleExpand.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"

namespace cb {
namespace {

bool isHidePoint(const SceneObject& object) {
    return object.name().starts_with("hide");
}

Bounds measureVisibleParts(SceneObject& root) {
    // Stays empty until the first part, so that a default box does not stretch the union. With no
    // visible part the result is a default `Bounds`.
    std::optional<Bounds> all;
    for (Renderer* renderer : root.getComponentsInChildren<Renderer>()) {
        if (isHidePoint(renderer->object())) continue;
        const Bounds part = renderer->bounds();
        all = all ? Bounds{glm::min(all->min, part.min), glm::max(all->max, part.max)} : part;
    }
    return all.value_or(Bounds());
}

}  // namespace

void Scene_ObstacleExpand::ObstacleHide::describe(Fields& fields) {
    fields("Point", Point);
    fields("type", type, {"Left", "Right"});
}

void Scene_ObstacleExpand::Box::describe(Fields& fields) {
    fields("center", center);
    fields("extents", extents);
}

void Scene_ObstacleExpand::describe(Fields& fields) {
    fields("HidePoint", HidePoint);
    fields("IsDamage", IsDamage);
    fields("DamageCount", DamageCount);
    fields("ObstacleBounds", ObstacleBounds);
    fields("IsCalculateBounds", IsCalculateBounds);
    fields("PrefabObj", PrefabObj);
}

void Scene_ObstacleExpand::SetBounds() {
    SceneObject& self = object();
    const Vec3 position = self.position();
    const Quat rotation = self.rotation();
    const Vec3 scale = self.localScale();

    // The measured box depends on the pose, so position, rotation and scale are neutral while
    // measuring and put back before anything is shifted.
    self.setPosition({});
    self.setRotation({});
    self.setLocalScale({1, 1, 1});
    const Bounds bounds = measureVisibleParts(self);
    self.setPosition(position);
    self.setRotation(rotation);
    self.setLocalScale(scale);

    // Children go back by the centre before the object goes forward by it and carries them along.
    // With a centre at x = 2, a child at 11 goes to 9 and returns to 11.
    for (int i = 0; i < self.childCount(); ++i) {
        SceneObject& child = *self.childAt(i);
        if (!isHidePoint(child)) child.setPosition(child.position() - bounds.center());
    }
    self.setPosition(position + bounds.center());
    ObstacleBounds = {self.position(), bounds.size() * 0.5f};
}

}  // namespace cb
