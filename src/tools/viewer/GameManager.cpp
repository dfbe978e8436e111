/*
 * Connects the viewer's parts through the static `Instance`. At start it fills the role pool from
 * the shelf and has the button list built; a click on a button then comes back as `CreateRole`,
 * which swaps the shown role and resets the panel. Later changes from the mouse and the panel pass
 * through here to `role`, and are dropped while it is empty.
 */
#include "tools/viewer/GameManager.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "tools/viewer/EditorResourceManager.h"
#include "tools/viewer/InspectorController.h"
#include "tools/viewer/RoleController.h"
#include "tools/viewer/RoleListController.h"

namespace cb {
namespace {

constexpr const char* modelContainerName = "uimodel3dctn";

void fillPool(EditorResourceManager& resources, SceneObject* shelf) {
    // The pool belongs to a static object that outlives the scene, so entries from an earlier
    // start have to go first.
    resources.role_pool = {};
    if (!shelf) return;
    for (int i = 0; i < shelf->childCount(); ++i) {
        SceneObject& role = *shelf->childAt(i);
        // Of two children with the same name, the later one takes the entry.
        resources.role_pool[role.name()] = role;
    }
}

}  // namespace

void GameManager::onStart() {
    Instance = *this;
    EditorResourceManager& resources = EditorResourceManager::instance();
    // Has to come before the list's `Init`, which makes its buttons from the names in the pool.
    fillPool(resources, roleShelf.get());
    if (mask) mask->setActive(false);
    if (roleListController) roleListController->Init();
    uimodelctn = Scene::find(modelContainerName);
}

void GameManager::CreateRole(const std::string& name) {
    // Choosing the shown role again leaves it as it is, with its present placement.
    if (role && role->roleName == name) return;
    if (role) role->object().destroy();
    // Cleared before the new role is loaded, so a name without a template leaves the viewer with
    // no role.
    role = nullptr;
    SceneObject* shown = EditorResourceManager::instance().LoadRole(name);
    if (!shown) return;
    shown->setParent(uimodelctn.get());
    // Sets the layer on the whole tree, so that the role's child parts are on the UI layer too.
    setObjLayerId(*shown, Layers::ui);
    // Must be set before the panel's `Init`, which sends the start placement back through
    // `SetRolePosition`, `SetRoleRotate` and `SetRoleScale`; these act on `role`.
    role = shown->getComponent<RoleController>();
    if (inspectorController) inspectorController->Init();
}

void GameManager::MoveRole(Vec3 pos) {
    if (role) role->Move(pos);
}

void GameManager::RotateRole(float rotate) {
    if (role) role->Rotate(rotate);
}

void GameManager::ScaleRole(float s) {
    if (role) role->Scale(s);
}

void GameManager::SetRolePosition(Vec3 position) {
    if (role) role->SetPos(position);
}

void GameManager::SetRoleRotate(Vec3 rotation) {
    if (role) role->SetRotate(rotation);
}

void GameManager::SetRoleScale(float scale) {
    if (role) role->SetScale(scale);
}

void GameManager::OnMove(Vec3 pos) {
    if (inspectorController) inspectorController->SetPosition(pos);
}

void GameManager::OnScale(float value) {
    if (inspectorController) inspectorController->SetScale(value);
}

void GameManager::OnRotate(Vec3 rotate) {
    if (inspectorController) inspectorController->SetRotate(rotate);
}

void GameManager::setObjLayerId(SceneObject& trans, int layerId) {
    trans.forEachInTree([layerId](SceneObject& object) { object.setLayer(layerId); });
}

void GameManager::describe(Fields& fields) {
    fields("inspectorController", inspectorController);
    fields("roleListController", roleListController);
    fields("mask", mask);
    fields("roleShelf", roleShelf);
}

}  // namespace cb
