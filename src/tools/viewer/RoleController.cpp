/*
 * Applies placement changes to the role object in two ways. `Move`, `Rotate` and `Scale` add to
 * the present value and then pass the result to the panel. The `Set` methods take absolute values
 * and report nothing, since the panel that sends them holds those values already.
 */
#include "tools/viewer/RoleController.h"

#include "engine/scene/SceneObject.h"
#include "tools/viewer/GameManager.h"
#include "tools/viewer/InspectorController.h"

namespace cb {
namespace {

constexpr const char* turningPartName = "rotate";

// Searches depth first and returns the first match. An inactive child is skipped with all below
// it, but the object that the search starts from is not tested for being active.
SceneObject* findActive(SceneObject& object, std::string_view name) {
    if (object.name() == name) return &object;
    for (int i = 0; i < object.childCount(); ++i) {
        SceneObject& child = *object.childAt(i);
        if (!child.activeSelf()) continue;
        if (SceneObject* found = findActive(child, name)) return found;
    }
    return nullptr;
}

InspectorController* panel() {
    return GameManager::Instance ? GameManager::Instance->inspectorController.get() : nullptr;
}

}  // namespace

// Searches on the first turn only and remembers the result, even when it is the role itself.
// Should the handle be empty later, the role stands in for the part.
SceneObject& RoleController::turningPart() {
    if (!_hasLookedForTurningPart) {
        _hasLookedForTurningPart = true;
        SceneObject* part = findActive(object(), turningPartName);
        rotateTrans = part ? part : &object();
    }
    return rotateTrans ? *rotateTrans : object();
}

void RoleController::Move(Vec3 pos) {
    object().setLocalPosition(object().localPosition() + pos);
    if (InspectorController* inspector = panel()) inspector->SetPosition(object().localPosition());
}

void RoleController::Rotate(float y) {
    SceneObject& part = turningPart();
    const Vec3 angles = part.localEulerAngles();
    part.setLocalEulerAngles({angles.x, angles.y + y, angles.z});
    // Reads the angles back from the part, so the panel gets what the object holds and not the sum
    // computed above.
    if (InspectorController* inspector = panel()) inspector->SetRotate(part.localEulerAngles());
}

void RoleController::Scale(float value) {
    // The x scale stands for all three axes, because `SetScale` writes them equal. A role at 1.5
    // with a change of -0.1 goes to 1.4.
    SetScale(object().localScale().x + value);
    if (InspectorController* inspector = panel()) inspector->SetScale(object().localScale().x);
}

void RoleController::SetPos(Vec3 pos) {
    object().setLocalPosition(pos);
}

void RoleController::SetRotate(Vec3 rotate) {
    object().setLocalEulerAngles(rotate);
}

void RoleController::SetScale(float scale) {
    object().setLocalScale({scale, scale, scale});
}

}  // namespace cb
