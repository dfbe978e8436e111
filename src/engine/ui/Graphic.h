#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace cb {

class Material;
class Painter;
class RectTransform;
struct Brush;

/// Something that a canvas draws in its object's rectangle, and that the pointer can hit.
class Graphic : public Component {
public:
    Color color;  ///< held within 0 to 1 when drawn
    bool raycastTarget = true;
    /// What a control shows its state with, on top of `color`.
    Color stateTint;

    /// Never null: without one of its own, the material that all UI shares.
    const std::shared_ptr<Material>& material() const;
    void setMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    /// Adds one to an object that has none.
    RectTransform& rectTransform() const;

    /// `brush` has the material, and the tint with the alpha of the groups above. `area` is in the object's space.
    virtual void draw(Painter& painter, const Brush& brush, Rect area) const = 0;
    /// The same shape for an outline, without any colours that would replace the brush's.
    virtual void drawSilhouette(Painter& painter, const Brush& brush, Rect area) const { draw(painter, brush, area); }

    void describe(Fields& fields) override;
    void onCreate() override { rectTransform(); }

private:
    std::shared_ptr<Material> _material;
};

}  // namespace cb
