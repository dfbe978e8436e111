/*
 * Box, angle and rotation conversions built on glm. The two Euler functions share one turn order,
 * z then x then y, so a change to one needs the matching change in the other.
 */
#include "engine/core/Math.h"

namespace cb {

Bounds Bounds::transformed(const Mat4& matrix) const {
    const Vec3 half = size() * 0.5f;
    const Vec3 middle = transformPoint(matrix, center());
    // Absolute matrix columns give the farthest reach along each world axis: a cube of half size 1
    // turned 45 degrees about z reaches 1.414 in x and y.
    const Vec3 reach =
        glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y + glm::abs(Vec3(matrix[2])) * half.z;
    return {middle - reach, middle + reach};
}

float wrapDegrees(float degrees) {
    if (degrees >= 0 && degrees < 360) return degrees;
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which becomes 0 here, as does NaN.
    return wrapped < 360 ? wrapped : 0;
}

Quat fromEuler(Vec3 degrees) {
    const Vec3 radians = degrees * degreesToRadians;
    const Quat roll = glm::angleAxis(radians.z, Vec3(0, 0, 1));
    if (degrees.x == 0 && degrees.y == 0) return roll;
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) * roll;
}

Vec3 toEuler(Quat rotation) {
    constexpr float gimbalLock = 0.999999f;
    const glm::mat3 m = glm::mat3_cast(rotation);
    const float sinPitch = -m[2][1];
    Vec3 radians;
    // Near a pitch of 90 degrees y and z turn about the same axis, so z is set to 0 and y takes
    // both: (90, 30, 10) reads back as (90, 20, 0).
    if (std::abs(sinPitch) < gimbalLock) {
        radians = {std::asin(sinPitch), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])};
    } else {
        radians = {std::copysign(pi / 2, sinPitch), std::atan2(-m[0][2], m[0][0]), 0};
    }
    const Vec3 degrees = radians * radiansToDegrees;
    return {wrapDegrees(degrees.x), wrapDegrees(degrees.y), wrapDegrees(degrees.z)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = normalizedOrZero(forward);
    if (z == Vec3()) return {};
    Vec3 x = normalizedOrZero(glm::cross(up, z));
    // With `forward` along `up`, this keeps x at +x for a look straight up or down.
    if (x == Vec3()) x = normalizedOrZero(glm::cross(std::abs(z.z) < 0.9f ? Vec3(0, 0, -z.y) : Vec3(0, 1, 0), z));
    if (x == Vec3()) x = glm::cross(Vec3(0, 1, 0), z);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

}  // namespace cb
