/*
 * Forwards pointer events from its object to those below, with `count` as the limit for each
 * forwarding.
 */
#include "view/ui/PassMouseEvent.h"

#include "engine/scene/Fields.h"
#include "view/ui/EventPassing.h"

namespace cb {

void PassMouseEvent::PassEvent(UiEvent& data, UiEventType function) {
    // A negative count becomes 0, so it cannot turn into the -1 that MaskExpand passes for its
    // unlimited case.
    EventPassing::toObjectsBelow(object(), data, function, std::max(count, 0));
}

bool PassMouseEvent::handles(UiEventType type) const {
    return type == UiEventType::PointerDown || type == UiEventType::PointerUp || type == UiEventType::PointerClick;
}

void PassMouseEvent::handle(UiEventType type, UiEvent& event) {
    if (type != UiEventType::PointerClick) return PassEvent(event, type);
    // A click goes down twice, as a submit and then as a click, and each pass has the full count
    // to itself.
    PassEvent(event, UiEventType::Submit);
    PassEvent(event, UiEventType::PointerClick);
}

void PassMouseEvent::describe(Fields& fields) {
    fields("count", count);
}

}  // namespace cb
