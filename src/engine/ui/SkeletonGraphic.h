#pragma once

#include "engine/animation/Skeleton.h"
#include "engine/core/OrderedMap.h"
#include "engine/ui/Graphic.h"

namespace cb {

class Texture;

/// A skeleton in the UI, with its origin at the object's and a pixel to each UI unit.
class SkeletonGraphic final : public Graphic, public SkeletonHolder {
public:
    /// Applies on top of the state's own, and outlasts `initialize`.
    float timeScale = 1;
    /// From the main texture of a material of the skeleton's data to the material that is drawn in its place.
    OrderedMap<std::shared_ptr<Texture>, std::shared_ptr<Material>> materialOverrides;

    void draw(Painter& painter, const Brush& brush, Rect area) const override;

    void describe(Fields& fields) override;
    void onCreate() override;
    void onAnimate() override;
};

}  // namespace cb
