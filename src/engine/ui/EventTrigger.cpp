/*
 * Answers for the event types listed in `entries` and passes events to their callbacks.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/Lists.h"

namespace cb {

bool EventTrigger::handles(UiEventType type) const {
    return std::ranges::find(entries, type, &Entry::type) != entries.end();
}

void EventTrigger::handle(UiEventType type, UiEvent& event) {
    // Each entry of the type is called, not only the first.
    for (const Entry& entry : ScratchList<Entry>(entries)) {
        if (entry.type == type) entry.callback(event);
    }
}

}  // namespace cb
