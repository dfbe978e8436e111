#pragma once

#include <vector>

#include "engine/core/Delegate.h"
#include "engine/ui/UiEvent.h"

namespace cb {

/// Calls back on UI events. It takes only the types that it has an entry for, so a click listener on a row of a scroll
/// view leaves the dragging to the view.
class EventTrigger final : public UiEventHandler {
public:
    struct Entry {
        UiEventType type;
        Delegate<void(UiEvent&)> callback;
    };

    std::vector<Entry> entries;

    bool handles(UiEventType type) const override;
    void handle(UiEventType type, UiEvent& event) override;
};

}  // namespace cb
