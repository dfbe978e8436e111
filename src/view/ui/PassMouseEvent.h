#pragma once

#include "engine/ui/UiEvent.h"

namespace cb {

/// Lets pointer presses, releases and clicks through to the objects below it as well.
class PassMouseEvent final : public UiEventHandler {
public:
    /// How many of the objects below receive each event.
    int count = 1;

    PassMouseEvent() = default;
    explicit PassMouseEvent(int count) : count(count) {}

    void setPassCount(int passCount) { count = passCount; }
    void PassEvent(UiEvent& data, UiEventType function);

    bool handles(UiEventType type) const override;
    void handle(UiEventType type, UiEvent& event) override;
    void describe(Fields& fields) override;
};

}  // namespace cb
