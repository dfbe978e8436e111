/*
 * Copies the sprite's local width and height into the renderer's size. RestValue supplies the
 * renderer when none is set, and OnSnap does nothing until both a renderer and a sprite are there.
 */
#include "view/ui/SpriteRendererExpand.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

namespace cb {

void SpriteRendererExpand::RestValue() {
    if (!spriteRenderer) spriteRenderer = object().getComponent<SpriteRenderer>();
}

void SpriteRendererExpand::OnSnap() {
    if (!spriteRenderer || !spriteRenderer->sprite) return;
    const Rect bounds = spriteRenderer->sprite->localRect();
    spriteRenderer->size = {bounds.width, bounds.height};
}

void SpriteRendererExpand::describe(Fields& fields) {
    fields("spriteRenderer", spriteRenderer);
    fields("alphaTexture2d", alphaTexture2d);
}

}  // namespace cb
