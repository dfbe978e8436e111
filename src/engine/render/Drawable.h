#pragma once

#include "engine/core/LiveList.h"
#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"

namespace cb {

class Camera;
class Painter;

/// Lower values are drawn first, by these members in turn; then the farther from the camera; then the one that was
/// enabled earlier.
struct DrawOrder {
    int sortingLayerID = 0;
    int sortingOrder = 0;
    int renderQueue = RenderQueue::transparent;
};

/// A component that puts something on screen while it is live: a renderer, or a UI canvas. Drawing only reads the
/// scene, and may not happen at all. An override of `onEnable` or `onDisable` calls this one.
class Drawable : public Component {
public:
    ~Drawable() override;

    static LiveList<Drawable>& allLive();

    /// `camera` is null for the overlay pass, which comes last and whose world is the screen in pixels.
    /// By default, every camera whose mask has the object's layer draws it.
    virtual bool isDrawnBy(const Camera* camera) const;
    virtual DrawOrder drawOrder() const = 0;
    virtual void draw(Painter& painter) const = 0;

    void onEnable() override;
    void onDisable() override;

private:
    LiveSlot _slot;
};

}  // namespace cb
