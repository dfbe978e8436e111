/*
 * Gives scripts stateless helpers for touches, transforms, child lists and UI components. Most
 * write the given numbers straight to the object, without clamping or scaling. They take
 * references, so the caller checks that the object exists; the view wrappers do this before
 * calling in.
 */
#include "view/wrappers/ViewExtensionMethods.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace cb {

bool ViewExtensionMethods::MouseButtonDown() {
    // The count is tested first, as taking the front of an empty list is undefined.
    return Input::touchCount() > 0 && Input::touches().front().phase == TouchPhase::Began;
}

bool ViewExtensionMethods::CameraToRaycastHitObjectClick(const Camera& c, const SceneObject& go,
                                                         const Delegate<void()>& onClickHandle) {
    // Testing the touch first spares a raycast on frames without a new touch, and ensures that
    // there is a front touch to read below.
    if (!MouseButtonDown() || !onClickHandle) return false;
    const std::optional<Hit3D> hit = Physics3D::raycast(c.screenPointToRay(Input::touches().front().position));
    // The object is compared by address, so a hit on a collider that belongs to a child of `go`
    // does not count.
    if (!hit || &hit->collider->object() != &go) return false;
    onClickHandle();
    return true;
}

Hit3D ViewExtensionMethods::GetRaycastHit() {
    return {};
}

void ViewExtensionMethods::SetObj2dPos(SceneObject& trans, float x, float y) {
    trans.setLocalPosition({x, y, 0});
}

void ViewExtensionMethods::SetObj3dPos(SceneObject& trans, float x, float y, float z) {
    trans.setLocalPosition({x, y, z});
}

void ViewExtensionMethods::SetObjRotation(SceneObject& trans, float x, float y, float z) {
    trans.setLocalEulerAngles({x, y, z});
}

void ViewExtensionMethods::SetObjScale(SceneObject& trans, float x, float y, float z) {
    trans.setLocalScale({x, y, z});
}

void ViewExtensionMethods::SetLocalScaleSize(SceneObject& trans, float scale) {
    trans.setLocalScale(Vec3(scale));
}

void ViewExtensionMethods::SetObjRotateAround(SceneObject& transform, float pointX, float pointY, float pointZ,
                                              float axisX, float axisY, float axisZ, float angle) {
    transform.rotateAround({pointX, pointY, pointZ}, {axisX, axisY, axisZ}, angle);
}

void ViewExtensionMethods::SetChildrenLayer(SceneObject& obj, std::string_view Layer) {
    const int layer = Layers::find(Layer);
    // The name is resolved once, before the walk. The final false leaves inactive objects out.
    obj.forEachInTree([layer](SceneObject& node) { node.setLayer(layer); }, false);
}

void ViewExtensionMethods::RemoveAllChild(SceneObject& tran) {
    // Runs backwards because each detached child leaves the list. Going forwards over A, B and C,
    // removing A would move B to index 0, and index 1 would then take C and miss B.
    for (int i = tran.childCount(); i-- > 0;) {
        if (SceneObject* child = tran.childAt(i)) child->setParent(nullptr, true);
    }
}

SceneObject* ViewExtensionMethods::GetChildByName(const SceneObject& tran, std::string_view name) {
    // The test comes before the decrement, so three children are visited as 2, 1, 0 and an empty
    // object skips the loop.
    for (int i = tran.childCount(); i-- > 0;) {
        if (tran.childAt(i)->name() == name) return tran.childAt(i);
    }
    return nullptr;
}

void ViewExtensionMethods::SetImageColor(Graphic& img, float r, float g, float b, float a) {
    // Channels are stored as given: 255 stays 255 and is not turned into 1.
    img.color = {r, g, b, a};
}

void ViewExtensionMethods::SetLabelColor(Text& txt, float r, float g, float b, float a) {
    // Works because a text is a graphic too.
    SetImageColor(txt, r, g, b, a);
}

void ViewExtensionMethods::SetLabelFontSize(Text& txt, int value) {
    txt.fontSize = value;
}

void ViewExtensionMethods::SetInteractable(Selectable& selectable, bool interactable) {
    selectable.interactable = interactable;
}

void ViewExtensionMethods::SetScrollValueChanged(ScrollView& scrollRect, Delegate<void()> callBack) {
    // The listener owns the callback and drops the scroll position, which the callback has no
    // parameter for.
    scrollRect.onValueChanged.add([callBack = std::move(callBack)](Vec2) { callBack(); });
}

}  // namespace cb
