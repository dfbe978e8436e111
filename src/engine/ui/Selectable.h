#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

namespace cb {

class Graphic;

/// A control: it takes presses and the selection, and shows its state by tinting a graphic.
class Selectable : public UiEventHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  ///< the object's own, unless set
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

    /// Its own flag, and that of every group above it.
    bool isInteractable() const;

    bool handles(UiEventType type) const override;
    void handle(UiEventType type, UiEvent& event) override;

    void describe(Fields& fields) override;
    void onEnable() override;
    void onLateUpdate() override;
    void onDisable() override;

private:
    bool _isPressed = false;
};

}  // namespace cb
