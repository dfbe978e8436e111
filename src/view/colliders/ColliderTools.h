#pragma once

#include <string>

namespace cb {

class SceneObject;

/// Picking and building the 2D polygon colliders of scene objects, apart from the battle's own physics.
class ColliderTools {
public:
    /// The name of the topmost named 2D collider's object under a screen point, or "". Of several, the one whose name
    /// ends in the highest character wins, the earliest along the ray among equals; a name must end in "1" or higher to
    /// beat the first collider hit.
    static std::string GetRayCastHitName(float x, float y, float z);
    /// Names every active object of the hierarchy that carries a polygon collider.
    static void SetInstanceColliderName(SceneObject& trans, const std::string& name);
    static bool IsHaveCollider(SceneObject& trans);
    /// A trigger with the corners (0, 0) and the three given ones, which are in 1/10000 units as the battle measures.
    static void SetProcedureColliderData(SceneObject& parent, const std::string& name, float x1, float y1, float x2,
                                         float y2, float x3, float y3);
};

}  // namespace cb
