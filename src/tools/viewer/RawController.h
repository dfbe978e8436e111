#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

namespace cb {

/// The viewer's mouse surface: a left drag moves the role, a right drag turns it, the wheel scales it.
class RawController final : public UiEventHandler {
public:
    Vec3 moveMousePos;
    float rotateMousePosX = 0;

    bool handles(UiEventType type) const override;
    void handle(UiEventType type, UiEvent& event) override;
    void onUpdate() override;
};

}  // namespace cb
