#pragma once

#include "engine/animation/Skeleton.h"
#include "engine/core/OrderedMap.h"
#include "engine/render/Renderer.h"

namespace cb {

/// A skeleton in the world. It draws with the materials of its data, not with the renderer's.
class SkeletonAnimation final : public Renderer, public SkeletonHolder {
public:
    Color color;
    /// From a material of the skeleton's data to the one that is drawn in its place.
    OrderedMap<std::shared_ptr<Material>, std::shared_ptr<Material>> materialOverrides;

    /// From the bone's space, measured in world units, to the object's.
    Mat4 boneToLocal(int bone) const;

    Bounds localBounds() const override;
    void draw(Painter& painter) const override;

    void describe(Fields& fields) override;
    void onCreate() override;
    void onAnimate() override;
};

}  // namespace cb
