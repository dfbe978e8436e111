#pragma once

#include <span>

#include "engine/core/Math.h"

namespace cb {

class SceneObject;

/// Builds the flat meshes of attack ranges, in the x-z plane and pointing along +z. A fill is red for an enemy and
/// blue otherwise; the mesh that grows (`isRange`) is yellow.
class BattleDrawTool {
public:
    /// `angle` is in degrees.
    static void DrawSectorSolid(Vec3 center, float angle, float radius, SceneObject* target, bool isEnemy,
                                bool isRange);
    static void ToDrawRectangleSolid(Vec3 position, float length, float halfWidth, SceneObject* target, bool isEnemy,
                                     bool isRange);
    /// A fan around the first vertex, for a target with a mesh filter.
    static void CreateMesh(std::span<const Vec3> vertices, SceneObject* target, bool isEnemy, bool isRange);
};

}  // namespace cb
