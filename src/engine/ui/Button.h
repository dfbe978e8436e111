#pragma once

#include "engine/core/Delegate.h"
#include "engine/ui/Selectable.h"

namespace cb {

class Button final : public Selectable {
public:
    /// On a click with a finger or the left button, and on submit.
    Event<> onClick;

    bool handles(UiEventType type) const override;
    void handle(UiEventType type, UiEvent& event) override;
};

}  // namespace cb
