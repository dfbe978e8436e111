/*
 * Keeps a UI rectangle in place relative to its parent's. `_anchorPoint` remembers where the
 * anchors last were, and `followAnchors` moves the object by the difference when they have
 * shifted. Setters, enabling and a change of parent lead there, and the walk goes on into the
 * children, whose anchors depend on this size and pivot.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Plane.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"

namespace cb {

Rect RectTransform::rect() const {
    const Vec2 extent = size();
    // A size of 100 by 50 with the pivot at (0.5, 0) spans -50 to 50 across and 0 to 50 up.
    return {-_pivot.x * extent.x, -_pivot.y * extent.y, extent.x, extent.y};
}

void RectTransform::setSizeDelta(Vec2 sizeDelta) {
    // `exchange` returns the old value, so setting the same size again skips the walk through the
    // children.
    if (std::exchange(_sizeDelta, sizeDelta) != sizeDelta) followAnchors();
}

void RectTransform::setPivot(Vec2 pivot) {
    if (std::exchange(_pivot, pivot) != pivot) followAnchors();
}

void RectTransform::setAnchorMin(Vec2 anchor) {
    _anchorMin = anchor;
    followAnchors();
}

void RectTransform::setAnchorMax(Vec2 anchor) {
    _anchorMax = anchor;
    followAnchors();
}

Vec2 RectTransform::anchoredPosition() const {
    return Vec2(object().localPosition()) - _anchorPoint;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    object().setLocalPosition({_anchorPoint + position, object().localPosition().z});
}

std::optional<Vec2> RectTransform::screenToLocal(Vec2 screenPoint, const Camera* camera) const {
    if (!camera) return object().inverseTransformPoint({screenPoint, object().position().z});
    // From behind the near plane, on which a canvas may well stand.
    Ray ray = camera->screenPointToRay(screenPoint);
    ray.origin = ray.at(-std::abs(camera->nearClipPlane) - 1);
    const std::optional<Vec3> hit = Plane::through(object().position(), object().forward()).intersect(ray);
    if (!hit) return std::nullopt;
    return object().inverseTransformPoint(*hit);
}

bool RectTransform::containsScreenPoint(Vec2 screenPoint, const Camera* camera) const {
    const Vec3 scale = object().worldScale();
    // A rectangle flattened to nothing has no inverse transform to bring the point into its space.
    if (scale.x == 0 || scale.y == 0) return false;
    const std::optional<Vec2> point = screenToLocal(screenPoint, camera);
    return point && rect().contains(*point);
}

void RectTransform::describe(Fields& fields) {
    fields("size", _sizeDelta);
    fields("pivot", _pivot);
    fields("anchorMin", _anchorMin);
    fields("anchorMax", _anchorMax);
    fields("anchorPoint", _anchorPoint);  // for the copy of a live object, whose position already includes it
}

void RectTransform::onParentChanged() {
    // An object that was never anchored anywhere is placed by its position alone, and keeps it.
    const RectTransform* parent = parentRect();
    // Recording the point beforehand means that `followAnchors` finds no difference and does not
    // move the object.
    if (parent && _anchorMin == center && _anchorMax == center) _anchorPoint = anchorPointIn(*parent);
    followAnchors();
}

const RectTransform* RectTransform::parentRect() const {
    return object().parent() ? object().parent()->getComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::stretch() const {
    // Equal anchors span nothing, so the parent's size is not needed.
    const RectTransform* parent = _anchorMin == _anchorMax ? nullptr : parentRect();
    return parent ? parent->size() * (_anchorMax - _anchorMin) : Vec2();
}

Vec2 RectTransform::anchorPointIn(const RectTransform& parent) const {
    // Measured from the parent's pivot: in a parent of 200 by 100 with a central pivot, both
    // anchors at (1, 1) give (100, 50), its upper right corner.
    return parent.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot - parent._pivot);
}

void RectTransform::followAnchors() {
    if (const RectTransform* parent = parentRect(); parent && anchorPointIn(*parent) != _anchorPoint) {
        // Must be read before `_anchorPoint` changes, since it is the position less that point.
        const Vec2 offset = anchoredPosition();
        _anchorPoint = anchorPointIn(*parent);
        setAnchoredPosition(offset);
    }
    // Runs even if this object stayed put, as its size may have changed. A child without a
    // `RectTransform` ends the walk on its branch.
    for (int i = 0; i < object().childCount(); ++i) {
        if (auto* child = object().childAt(i)->getComponent<RectTransform>()) child->followAnchors();
    }
}

}  // namespace cb
