/*
 * Keeps one parsed tree of scene objects and stamps copies of it into the scene, leaving the kept
 * tree as the source for each copy.
 */
#include "engine/assets/ObjectTemplate.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Prototype.h"
#include "engine/scene/Scene.h"

namespace cb {

ObjectTemplate::ObjectTemplate(const Json& json, std::string_view defaultName)
    : _prototype(std::make_unique<Prototype>(json, &Assets::findReferenced)) {
    if (root().name().empty()) root().setName(defaultName);
}

// Defined here because `unique_ptr` needs the complete `Prototype` to delete it, and the header
// only declares that class.
ObjectTemplate::~ObjectTemplate() = default;

SceneObject& ObjectTemplate::root() const {
    return _prototype->root();
}

SceneObject& ObjectTemplate::instantiate(SceneObject* parent) const {
    return Scene::instantiate(root(), parent);
}

}  // namespace cb
