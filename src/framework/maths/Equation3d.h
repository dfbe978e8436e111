#pragma once

#include "engine/core/Math.h"
#include "engine/core/Plane.h"

namespace cb {

class Camera;

/// Where rays meet planes. A miss gives false and the point (0, 0, 0).
class Equation3d {
public:
    static bool rayPlanePoint(const Ray& ray, const Plane& plane, Vec3& outPoint);
    static bool screenPosToPlanePoint(Vec3 screenPos, const Plane& plane, const Camera& camera, Vec3& outPoint);
};

}  // namespace cb
