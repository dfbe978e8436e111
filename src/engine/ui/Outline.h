#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace cb {

/// Draws the graphic of its object all around behind itself, in another colour.
class Outline final : public Component {
public:
    Color color{0, 0, 0, 0.5f};  ///< held within 0 to 1 when drawn
    Vec2 distance{1, 1};         ///< UI units

    void describe(Fields& fields) override;
};

}  // namespace cb
