#pragma once

#include <vector>

#include "engine/render/Drawable.h"

namespace cb {

/// Draws the graphics of its object and of those below, parents first. The outermost canvas also lays its rectangle
/// over the screen; an inner one matters only when it overrides the sorting.
class Canvas final : public Drawable {
public:
    enum class Mode {
        Overlay,  ///< over every camera's picture; world units are screen pixels
        Camera,   ///< fills the view of `camera`; without one, an overlay
        World,    ///< stays where its object is put
    };

    Mode mode = Mode::Overlay;
    Handle<Camera> camera;
    float planeDistance = 10;  ///< in front of `camera`
    /// The screen that the UI was designed for. Zero: a UI unit is a pixel.
    Vec2 referenceResolution;
    /// 0 keeps the reference width on every screen, and 1 its height.
    float matchWidthOrHeight = 0;

    bool overrideSorting = false;
    int sortingLayerID = 0;
    int sortingOrder = 0;

    /// The outermost canvas at or above this one.
    const Canvas& root() const;
    /// The camera through which it is seen; null for an overlay.
    const Camera* viewCamera() const;
    /// Screen pixels to a UI unit.
    float scaleFactor() const;

    /// Fits the outermost canvas to the screen. It does so by itself in each frame.
    void fitToScreen();
    /// Appends the objects whose graphics are under the point, on every canvas, in the order in which they are drawn.
    static void collectHits(Vec2 screenPoint, std::vector<Handle<SceneObject>>& hits);

    bool isDrawnBy(const Camera* viewer) const override;
    DrawOrder drawOrder() const override;
    void draw(Painter& painter) const override;

    void describe(Fields& fields) override;
    void onEnable() override;
    void onLateUpdate() override { fitToScreen(); }

private:
    bool drawsByItself() const { return overrideSorting || &root() == this; }
    Vec2 pixelSize() const;
    void placeBefore(const Camera& viewer, float height);
};

/// Lets the pointer reach the graphics that the canvas on the same object draws.
class UiRaycaster final : public Component {
public:
    void onEnable() override;
    void onDisable() override;

private:
    LiveSlot _slot;
};

}  // namespace cb
