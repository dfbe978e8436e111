#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"

namespace cb {

class Material;

/// A vertex as the graphics card gets it. It carries the whole standard shading, so that a crowd in which every
/// monster flashes in its own colour is still one draw call.
struct DrawVertex {
    Vec4 position;  ///< in clip space
    Vec2 uv;
    float coverage;  ///< 1 hides what lies behind, 0 adds to it
    Vec4 multiplier;
    Vec4 offset;  ///< for a shader with its own source, the position as it was submitted
};

/// Pixels pass where the stencil buffer equals `level`: the number of masks that they lie inside.
struct StencilState {
    enum class Change { Keep, Raise, Lower };

    int level = 0;
    Change change = Change::Keep;
    bool writesColor = true;

    bool operator==(const StencilState&) const = default;
};

/// Everything that cannot differ within a draw call.
struct DrawState {
    const Material* customMaterial = nullptr;  ///< null for the standard shading
    unsigned texture = 0;
    Blend blend;
    bool writesDepth = false;
    std::optional<Rect> clip;  ///< in pixels
    StencilState stencil;

    bool operator==(const DrawState&) const = default;
};

/// One pass, ready for the graphics card.
struct DrawList {
    struct Batch {
        DrawState state;
        size_t firstIndex;
        size_t indexCount;
    };

    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
};

}  // namespace cb
