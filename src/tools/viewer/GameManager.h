#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace cb {

class InspectorController;
class RoleController;
class RoleListController;

/// The role viewer's controller: it builds the role list, shows the chosen role in the UI model container, and passes
/// mouse and panel changes on to it.
class GameManager final : public Component {
public:
    static inline Handle<GameManager> Instance;

    Handle<InspectorController> inspectorController;
    Handle<RoleListController> roleListController;
    Handle<SceneObject> mask;  ///< covers the viewer until the list is built
    /// Holds the role templates, one child each, named after its role.
    Handle<SceneObject> roleShelf;
    Handle<SceneObject> uimodelctn;
    Handle<RoleController> role;

    /// Shows the role, in place of the one shown before.
    void CreateRole(const std::string& name);

    // Each does nothing while no role is shown.
    void MoveRole(Vec3 pos);
    void RotateRole(float rotate);
    void ScaleRole(float s);
    void SetRolePosition(Vec3 position);
    void SetRoleRotate(Vec3 rotation);
    void SetRoleScale(float scale);

    void OnMove(Vec3 pos);
    void OnScale(float value);
    void OnRotate(Vec3 rotate);

    /// The object and all below it, depth first.
    static void setObjLayerId(SceneObject& trans, int layerId);

    void onStart() override;
    void describe(Fields& fields) override;
};

}  // namespace cb
