#pragma once

#include <memory>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"

namespace cb {

/// Draws its object in the world with materials. A subclass gives `draw` and `localBounds`, and calls this `describe`.
class Renderer : public Drawable {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;
    /// Stored values.
    int lightmapIndex = -1;
    Vec4 lightmapScaleOffset{1, 1, 0, 0};

    /// As they are, perhaps shared with other renderers. An empty slot draws as the sprite shader does.
    const Materials& sharedMaterials() const;
    void setSharedMaterials(const Materials& materials);
    /// The first one, or null.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);

    /// This renderer's own: the first call replaces shared materials by copies.
    const Materials& materials();
    /// These count as the renderer's own, so they are not copied again.
    void setMaterials(const Materials& materials);
    const std::shared_ptr<Material>& material();
    void setMaterial(std::shared_ptr<Material> material);

    virtual Bounds localBounds() const { return {}; }
    /// In the world.
    Bounds bounds() const;

    DrawOrder drawOrder() const override;
    void describe(Fields& fields) override;

protected:
    /// For a renderer that was given no material.
    virtual std::shared_ptr<Material> defaultMaterial() const;

private:
    std::shared_ptr<Material> _onlyMaterial;  ///< a template's short form of the list
    mutable Materials _materials;
    mutable bool _isListSettled = false;
    bool _ownsMaterials = false;
};

}  // namespace cb
