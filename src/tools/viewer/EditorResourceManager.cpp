/*
 * Lists the names in `role_pool` and makes role objects from its templates. `GameManager::onStart`
 * fills the pool, so names and roles are to be had only after that.
 */
#include "tools/viewer/EditorResourceManager.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "tools/viewer/RoleController.h"

namespace cb {

EditorResourceManager& EditorResourceManager::instance() {
    static EditorResourceManager manager;
    return manager;
}

std::vector<std::string> EditorResourceManager::GetAllRoleName() const {
    std::vector<std::string> names;
    for (const auto& [name, role] : role_pool) names.push_back(name);
    return names;
}

SceneObject* EditorResourceManager::LoadRole(const std::string& name) {
    const Handle<SceneObject>* original = role_pool.find(name);
    // Covers both a name that the pool lacks and an entry whose handle is empty.
    if (!original || !*original) return nullptr;
    SceneObject& role = Scene::instantiate(**original);
    // The copy is switched on whatever the state of its template.
    role.setActive(true);
    role.addComponent<RoleController>().roleName = name;
    role.setLayer(Layers::ui);
    return &role;
}

}  // namespace cb
