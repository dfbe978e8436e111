/*
 * Raises onClick for left clicks and submits, after the base class has handled the event and
 * provided the button is interactable.
 */
#include "engine/ui/Button.h"

namespace cb {

bool Button::handles(UiEventType type) const {
    return type == UiEventType::PointerClick || type == UiEventType::Submit || Selectable::handles(type);
}

void Button::handle(UiEventType type, UiEvent& event) {
    Selectable::handle(type, event);
    // handles() accepts clicks of any button, so the others are sorted out here.
    const bool isClick = type == UiEventType::PointerClick && event.button == PointerButton::Left;
    if ((isClick || type == UiEventType::Submit) && isInteractable()) onClick();
}

}  // namespace cb
