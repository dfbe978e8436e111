#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace cb {

class Camera;

/// The rectangle of a UI object, around the object's origin. Anchors are shares of the parent's rectangle, with (0, 0)
/// at its lower left: the object moves with them, and stretches on an axis where they differ.
///
/// The position stays the scene object's own and may be set freely. In a template it counts from the anchors.
class RectTransform final : public Component {
public:
    /// In the object's own space.
    Rect rect() const;
    Vec2 size() const { return _sizeDelta + stretch(); }
    void setSize(Vec2 size) { setSizeDelta(size - stretch()); }
    /// By how much it is larger than the span between its anchors.
    Vec2 sizeDelta() const { return _sizeDelta; }
    void setSizeDelta(Vec2 sizeDelta);

    /// Where the origin lies, as a share of the rectangle.
    Vec2 pivot() const { return _pivot; }
    void setPivot(Vec2 pivot);
    Vec2 anchorMin() const { return _anchorMin; }
    void setAnchorMin(Vec2 anchor);
    Vec2 anchorMax() const { return _anchorMax; }
    void setAnchorMax(Vec2 anchor);
    /// The origin's offset from the anchors.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);

    /// Where a screen point falls on the rectangle's plane, in the object's space. Without a camera, world units are
    /// screen pixels. Nothing when the plane is seen edge-on, or lies behind.
    std::optional<Vec2> screenToLocal(Vec2 screenPoint, const Camera* camera) const;
    bool containsScreenPoint(Vec2 screenPoint, const Camera* camera) const;

    void describe(Fields& fields) override;
    void onEnable() override { followAnchors(); }
    void onParentChanged() override;

private:
    static constexpr Vec2 center{0.5f, 0.5f};

    const RectTransform* parentRect() const;
    Vec2 stretch() const;
    Vec2 anchorPointIn(const RectTransform& parent) const;
    /// Moves this object, and then those below, by as much as their anchors have moved.
    void followAnchors();

    Vec2 _anchorMin = center;
    Vec2 _anchorMax = center;
    Vec2 _pivot = center;
    Vec2 _sizeDelta{100, 100};
    Vec2 _anchorPoint;  ///< where the anchors were when last followed, in the parent's space
};

}  // namespace cb
