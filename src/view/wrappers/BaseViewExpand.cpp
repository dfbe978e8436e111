/*
 * Wraps a scene object behind calls that tolerate its absence: each goes through a handle and does
 * nothing, or returns a default, when the handle is empty. bindCObject fills the handles and
 * registers the view, so it comes before all other calls. `posStyle` splits the class in two: a 3D
 * view skips the rectangle lookup at binding, parks in another container, and logs an error for 2D
 * placement, size and alpha. Child and parent lookups go back through ViewTools, which hands out
 * views rather than bare objects.
 */
#include "view/wrappers/BaseViewExpand.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/RectTransform.h"
#include "framework/MainInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"
#include "view/wrappers/ViewExtensionMethods.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

BaseViewExpand& BaseViewExpand::bindCObject(SceneObject* cobj) {
    __cobject = __ctransform = cobj;
    // `posStyle` has to be set before this, as Base3DViewExpand does in its constructor.
    __rectTransform = cobj && !is3d() ? cobj->getComponent<RectTransform>() : nullptr;
    // The registry takes shared ownership, so the view must already be held by a shared pointer.
    ViewTools::setObjCacheView(cobj, shared(this));
    return *this;
}

void BaseViewExpand::setToCacheCtn() {
    if (!__cobject || !ResourceManager::mainCtn) return;
    const MainInterface& main = *ResourceManager::mainCtn;
    __cobject->setParent((is3d() ? main.model3dCacheCtn : main.uiCacheCtn).get());
}

void BaseViewExpand::destory() {
    // Kept in a local because the last call may delete this view, after which no member can be
    // read.
    SceneObject* object = __cobject.get();
    if (!object) return;
    object->destroy();
    ViewTools::setObjCacheView(object, nullptr);  // last, as the registry may be this view's only owner
}

std::string BaseViewExpand::name() const {
    return __cobject ? __cobject->name() : "";
}

void BaseViewExpand::setName(std::string_view name) {
    if (__cobject) __cobject->setName(name);
}

Vec3 BaseViewExpand::localPosition() const {
    return __cobject ? __cobject->localPosition() : Vec3();
}

Vec3 BaseViewExpand::worldPosition() const {
    return __cobject ? __cobject->position() : Vec3();
}

void BaseViewExpand::set2dPos(float x, float y) {
    if (is3d()) return LogsManager::errorTag("3derror", "3d对象设置2d坐标了");
    // Resets z to 0, so a depth set earlier through set3dPos is lost.
    set3dPos(x, y, 0);
}

void BaseViewExpand::set3dPos(Vec3 position) {
    if (SceneObject* object = __cobject.get()) object->setLocalPosition(position);
}

void BaseViewExpand::set3dWorldPos(float x, float y, float z) {
    if (__cobject) __cobject->setPosition({x, y, z});
}

void BaseViewExpand::set2dRotation(float value) {
    // Keeps the x and y angles: (10, 20, 30) with a value of 90 becomes (10, 20, 90).
    if (__cobject) __cobject->setLocalEulerAngles({Vec2(__cobject->localEulerAngles()), value});
}

float BaseViewExpand::get2dRotation() const {
    return __cobject ? __cobject->localEulerAngles().z : 0;
}

void BaseViewExpand::set3dRotation(float x, float y, float z) {
    if (__cobject) __cobject->setLocalEulerAngles({x, y, z});
}

// At rest means a scale of 1 here, not the zero used for positions.
Vec3 BaseViewExpand::scale() const {
    return __cobject ? __cobject->localScale() : Vec3(1);
}

void BaseViewExpand::setScale(float x, float y, float z) {
    if (__cobject) __cobject->setLocalScale({x, y, z});
}

float BaseViewExpand::alpha() const {
    const GroupAlpha* group = __cobject ? __cobject->getComponent<GroupAlpha>() : nullptr;
    // Without a group the object counts as opaque. Reading adds no component, whereas setAlpha
    // adds one when needed.
    return group ? group->alpha : 1;
}

void BaseViewExpand::setAlpha(float alpha) {
    if (is3d()) return LogsManager::errorTag("3derror", "3d对象设置透明度了-");
    if (__cobject) __cobject->getOrAddComponent<GroupAlpha>().alpha = alpha;
}

bool BaseViewExpand::visible() const {
    return __cobject && __cobject->activeSelf();
}

void BaseViewExpand::setVisible(bool visible) {
    if (__cobject) __cobject->setActive(visible);
}

void BaseViewExpand::addChild(BaseViewExpand* child, int index) {
    if (!__cobject || !child || !child->__cobject) return;
    // The parent comes first, since the index counts among the new parent's children.
    child->__cobject->setParent(__cobject.get());
    if (index >= 0) child->__cobject->setSiblingIndex(index);
}

void BaseViewExpand::removeChild(BaseViewExpand* child) {
    if (child) child->removeSelf();
}

void BaseViewExpand::removeSelf() {
    if (__cobject) __cobject->setParent(nullptr, true);
}

void BaseViewExpand::removeChildren() {
    if (__cobject) ViewExtensionMethods::RemoveAllChild(*__cobject);
}

std::shared_ptr<BaseViewExpand> BaseViewExpand::getChildAt(int index, std::string_view uit) const {
    return wrapChild(__cobject ? __cobject->childAt(index) : nullptr, uit);
}

std::shared_ptr<BaseViewExpand> BaseViewExpand::getChildByName(std::string_view na, std::string_view uit) const {
    return wrapChild(__cobject ? __cobject->findChild(na) : nullptr, uit);
}

std::shared_ptr<BaseViewExpand> BaseViewExpand::wrapChild(SceneObject* child, std::string_view uit) const {
    // Only the plain kind is switched: on a 3D view "base" turns into "base3d", while any other
    // kind is passed on unchanged.
    return ViewTools::bindOneObj(child, is3d() && uit == UICompConst::comp_base ? UICompConst::comp_base3d : uit);
}

std::shared_ptr<BaseViewExpand> BaseViewExpand::parent() const {
    // Asks for the plain 2D kind even from a 3D view, as it does not go through wrapChild.
    return ViewTools::bindOneObj(__cobject ? __cobject->parent() : nullptr, UICompConst::comp_base);
}

/// Also finds a rectangle that came after the binding, as it does with a graphic.
RectTransform* BaseViewExpand::rectTransform() const {
    // The bound handle is tried first; it is empty on 3D views and on objects that had no
    // rectangle when bound.
    if (__rectTransform) return __rectTransform.get();
    return __cobject ? __cobject->getComponent<RectTransform>() : nullptr;
}

void BaseViewExpand::setAnchor(float x, float y) {
    // Stores a rectangle found late, which the const lookup cannot do itself.
    __rectTransform = rectTransform();
    if (__rectTransform) __rectTransform->setPivot({x, y});
}

void BaseViewExpand::setSize(float w, float h) {
    if (is3d()) return LogsManager::errorTag("setSizewrong", "3d对象禁止设置2dsize");
    if (RectTransform* rectangle = rectTransform()) rectangle->setSize({w, h});
}

Vec2 BaseViewExpand::size() const {
    const RectTransform* rectangle = rectTransform();
    return rectangle ? rectangle->size() : Vec2();
}

}  // namespace cb
