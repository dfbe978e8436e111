#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace cb {

enum class LightShadows { None, Hard, Soft };

/// Stored values: the shaders are unlit.
class Light : public Component {
public:
    Color color;
    float intensity = 1;
    uint32_t cullingMask = Layers::all;
    LightShadows shadows = LightShadows::None;
    /// Becomes `RenderSettings::sun` when it is enabled.
    bool isSun = false;

    void describe(Fields& fields) override;
    void onEnable() override;
};

}  // namespace cb
