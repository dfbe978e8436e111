/*
 * Swaps the shown sprite by index, finding the component to draw it on at the first call. An image
 * wins over a sprite renderer when the object has both.
 */
#include "view/ui/SpriteSwitch.h"

#include <fmt/format.h>

#include "engine/assets/Sprite.h"
#include "engine/core/Console.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace cb {

void SpriteSwitch::SwitchState(int index, bool nativeSize) {
    // An object with just one of the two components repeats this lookup on each call, and the
    // result replaces both handles.
    if (!image || !spriteRender) {
        image = object().getComponent<Image>();
        spriteRender = object().getComponent<SpriteRenderer>();
        if (!image && !spriteRender) {
            return Console::log("SpriteSwitch:a没有找到 Image 或 spriteRender 组件" + object().name());
        }
    }
    if (sprites.empty()) return Console::log("SpriteSwitch:没有设置Sprites");
    // With three sprites, 0 to 2 pass and 3 is logged, leaving the current sprite in place.
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        return Console::log(fmt::format("SpriteSwitch:index超出范围:{0}", index));
    }
    if (image) {
        image->sprite = sprites[index];
        if (nativeSize) image->setNativeSize();
    } else {
        // `nativeSize` has no effect on a renderer.
        spriteRender->sprite = sprites[index];
    }
}

void SpriteSwitch::describe(Fields& fields) {
    fields("sprites", sprites);
    fields("image", image);
    fields("spriteRender", spriteRender);
}

}  // namespace cb
