#pragma once

#include "engine/core/Math.h"

namespace cb {

class Camera;

/// The points p for which dot(normal, p) + distance is 0.
struct Plane {
    Vec3 normal{0, 1, 0};  ///< of length 1
    float distance = 0;

    static Plane through(Vec3 point, Vec3 normal) {
        const Vec3 unit = normalizedOrZero(normal);
        return {unit, -glm::dot(unit, point)};
    }
};

/// Where rays meet planes. A miss gives false and the point (0, 0, 0).
class Equation3d {
public:
    static bool rayPlanePoint(const Ray& ray, const Plane& plane, Vec3& outPoint);
    static bool screenPosToPlanePoint(Vec3 screenPos, const Plane& plane, const Camera& camera, Vec3& outPoint);
};

}  // namespace cb
