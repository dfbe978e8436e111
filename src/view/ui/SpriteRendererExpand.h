#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace cb {

class SpriteRenderer;
class Texture;

/// Fits a sprite renderer's drawn size to its sprite.
class SpriteRendererExpand final : public Component {
public:
    Handle<SpriteRenderer> spriteRenderer;
    std::shared_ptr<Texture> alphaTexture2d;  ///< kept for the templates that set it

    /// Takes the object's own renderer when none is set.
    void RestValue();
    void OnSnap();
    void SetSharedMaterial() {}
    void SetAlphaTexture() {}

    void describe(Fields& fields) override;
};

}  // namespace cb
