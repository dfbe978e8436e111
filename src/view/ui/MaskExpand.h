#pragma once

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

namespace cb {

class Image;
class Material;

/// A dimming cover with a round or rectangular hole in it, for showing the player where to touch.
class MaskExpand final : public UiEventHandler {
public:
    enum class PassType { All, OnlyOnce, NotPass };

    Handle<Image> image;
    std::shared_ptr<Material> material;
    Vec2 center;
    Vec2 size;      ///< half the width and half the height of the hole
    int shape = 0;  ///< 0 a circle, anything else a rectangle
    PassType passType = PassType::All;
    Delegate<void()> callback;

    /// The hole in the rectangle's local pixels. `showType` -1 draws the hole in `shape`; `showWidth` and
    /// `showHeight` -1 take the hole's size from `width` and `height`.
    void SetTarget(float centerX, float centerY, float width, float height, int shape, int passType, int showType,
                   float showWidth, float showHeight);
    /// How soft the hole's edge is.
    void setBorderAlpha(float value);
    void SetOnClick(Delegate<void()> onClick) { callback = std::move(onClick); }
    bool IsInRange(const UiEvent& eventData) const;
    void PassEvent(UiEvent& data, UiEventType function);

    void onCreate() override;
    /// Clicks on the cover itself are swallowed.
    bool handles(UiEventType type) const override { return type == UiEventType::PointerClick; }
    void handle(UiEventType, UiEvent&) override {}
};

}  // namespace cb
