#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace cb {

/// The points p for which dot(normal, p) + distance is 0.
struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;

    static Plane through(Vec3 point, Vec3 normal) {
        const Vec3 unit = normalizedOrZero(normal);
        return {unit, -glm::dot(unit, point)};
    }

    /// Nothing when the ray runs along the plane or away from it.
    std::optional<Vec3> intersect(const Ray& ray) const {
        const float approach = glm::dot(ray.direction, normal);
        if (std::abs(approach) < 1e-6f) return std::nullopt;
        const float along = -(glm::dot(ray.origin, normal) + distance) / approach;
        return along > 0 ? std::optional(ray.at(along)) : std::nullopt;
    }
};

}  // namespace cb
