#pragma once

#include "engine/core/Delegate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace cb {

/// Lets the pointer drag and fling `content` within the rectangle of the content's parent, the viewport. Hiding what
/// lies outside is a `Mask`'s job.
class ScrollView final : public UiEventHandler {
public:
    Handle<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    bool elastic = true;  ///< may be pulled past an end, and springs back
    bool inertia = true;
    Vec2 velocity;  ///< UI units a second

    /// Told the new `normalizedPosition` in each frame in which the content has moved.
    Event<Vec2> onValueChanged;

    /// (0, 0) shows the content's lower left, and (1, 1) its upper right.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);

    bool handles(UiEventType type) const override;
    void handle(UiEventType type, UiEvent& event) override;

    void describe(Fields& fields) override;
    void onLateUpdate() override;
    void onDisable() override;

private:
    RectTransform* viewport() const;
    /// The positions at which the content covers the viewport.
    Rect travel() const;
    Vec2 contentPosition() const;
    void moveContent(Vec2 position);

    void beginDrag(const UiEvent& event);
    void drag(const UiEvent& event);
    void coast(float seconds);

    std::optional<Vec2> _grip;  ///< from the pointer to the content, while dragging
    std::optional<Vec2> _lastPosition;
};

}  // namespace cb
