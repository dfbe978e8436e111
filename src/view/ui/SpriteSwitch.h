#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace cb {

class Image;
class Sprite;
class SpriteRenderer;

/// Shows one of a template's sprites, on a UI image or else on a sprite renderer.
class SpriteSwitch final : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> sprites;
    Handle<Image> image;
    Handle<SpriteRenderer> spriteRender;

    /// Faults go to the console and change nothing.
    void SwitchState(int index, bool nativeSize);

    void describe(Fields& fields) override;
};

}  // namespace cb
