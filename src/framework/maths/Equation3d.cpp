/*
 * Intersects rays with planes; a screen position is first turned into a ray by the camera.
 */
#include "framework/maths/Equation3d.h"

#include "engine/render/Camera.h"

namespace cb {

bool Equation3d::rayPlanePoint(const Ray& ray, const Plane& plane, Vec3& outPoint) {
    const std::optional<Vec3> hit = plane.intersect(ray);
    // Written on a miss too, so only the returned bool tells.
    outPoint = hit.value_or(Vec3());
    return hit.has_value();
}

bool Equation3d::screenPosToPlanePoint(Vec3 screenPos, const Plane& plane, const Camera& camera, Vec3& outPoint) {
    return rayPlanePoint(camera.screenPointToRay(screenPos), plane, outPoint);
}

}  // namespace cb
