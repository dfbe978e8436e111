#pragma once

#include "engine/scene/Component.h"

namespace cb {

/// A place for trying a call in a scene; it holds none.
class TestFunc final : public Component {
public:
    void onStart() override {}
};

}  // namespace cb
