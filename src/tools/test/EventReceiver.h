#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace cb {

/// Takes the events of instanced animations, and does nothing with them.
class EventReceiver final : public Component {
public:
    void NewEvent(const std::string& /*evt*/) {}

    void onStart() override {}
    void onUpdate() override {}
};

}  // namespace cb
