#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace cb {

/// Marks an obstacle, with the points to hide behind it.
class Scene_ObstacleExpand : public Component {
public:
    enum class ObstacleHideType { Left, Right };

    struct ObstacleHide {
        Handle<SceneObject> Point;
        ObstacleHideType type = ObstacleHideType::Left;

        void describe(Fields& fields);
    };

    struct Box {
        Vec3 center;
        Vec3 extents;  ///< half the size

        void describe(Fields& fields);
    };

    void describe(Fields& fields) override;

    /// Measures the visible parts, and moves the object's origin to their centre while they stay where they are.
    /// Objects named "hide..." are no such parts.
    void SetBounds();

    std::vector<ObstacleHide> HidePoint;
    bool IsDamage = false;
    int DamageCount = 0;
    Box ObstacleBounds;
    bool IsCalculateBounds = false;  ///< asks an editor to keep the box measured
    Handle<SceneObject> PrefabObj;
};

}  // namespace cb
