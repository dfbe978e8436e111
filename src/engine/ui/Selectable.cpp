/*
 * Tracks whether a control is pressed and turns its state into a tint. Events only change
 * `_isPressed`; `onLateUpdate` writes the matching tint to the graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"

namespace cb {

bool Selectable::isInteractable() const {
    return interactable && GroupAlpha::sumFor(&object()).interactable;
}

bool Selectable::handles(UiEventType type) const {
    // Presses are taken even while the control is not interactable, whereas the selection is
    // refused.
    return type == UiEventType::PointerDown || type == UiEventType::PointerUp ||
           (type == UiEventType::Select && isInteractable());
}

void Selectable::handle(UiEventType type, UiEvent& event) {
    if (event.button != PointerButton::Left) return;
    if (type == UiEventType::PointerDown) _isPressed = true;
    if (type == UiEventType::PointerUp) _isPressed = false;
}

void Selectable::describe(Fields& fields) {
    fields("interactable", interactable);
    fields("targetGraphic", targetGraphic);
    fields("pressedColor", pressedColor);
    fields("disabledColor", disabledColor);
}

void Selectable::onEnable() {
    if (!targetGraphic) targetGraphic = object().getComponent<Graphic>();
}

void Selectable::onLateUpdate() {
    if (!targetGraphic) return;
    // Being disabled outranks being pressed. The tint is written anew on each late update, so a
    // value set elsewhere does not last.
    targetGraphic->stateTint = !isInteractable() ? disabledColor : _isPressed ? pressedColor : Color();
}

void Selectable::onDisable() {
    _isPressed = false;
    // Takes the tint back, so the graphic does not keep the look of a pressed or disabled control.
    if (targetGraphic) targetGraphic->stateTint = {};
}

}  // namespace cb
