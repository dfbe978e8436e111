#pragma once

#include "engine/scene/Component.h"

namespace cb {

/// What lies below its object shows only within the shape of the object's graphic or, without one, within its
/// rectangle. The pointer reaches it only within the rectangle.
class Mask final : public Component {
public:
    bool showGraphic = true;

    void describe(Fields& fields) override;
};

}  // namespace cb
