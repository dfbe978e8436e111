#pragma once

#include <memory>
#include <vector>

#include "engine/animation/LifeTint.h"
#include "engine/render/Renderer.h"

namespace cb {

class Sprite;

/// A ribbon along the way that its object has come, in the world's xy plane.
class TrailRenderer final : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;  ///< stretched along it, with its right edge at the head
    float time = 0.3f;               ///< seconds that a point lasts
    float minDistance = 0.1f;        ///< between points, in world units
    float width = 0.2f;
    float widthMultiplier = 1;
    bool emitting = true;
    LifeTint tint;
    /// A factor, over a life that runs from 0 at the head to 1. Without keys, the width tapers to nothing.
    Curve widthOverLife;

    void clear() { _points.clear(); }
    int pointCount() const { return static_cast<int>(_points.size()); }

    void draw(Painter& painter) const override;

    void describe(Fields& fields) override;
    void onLateUpdate() override;
    void onDisable() override;

private:
    struct Point {
        Vec3 position;
        double birth;
    };

    std::vector<Point> _points;  ///< oldest first
};

}  // namespace cb
