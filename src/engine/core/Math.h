#pragma once

#include <array>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cb {

// The world is left-handed with y up; cameras look along +z. Vectors start as zero, rotations and matrices as identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float degreesToRadians = pi / 180;
inline constexpr float radiansToDegrees = 180 / pi;
inline constexpr float pixelsPerUnit = 100;

/// Channels are nominally 0 to 1, and alpha is not premultiplied. Starts as opaque white, which tints nothing.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    Color operator*(const Color& tint) const { return {r * tint.r, g * tint.g, b * tint.b, a * tint.a}; }
    bool operator==(const Color&) const = default;

    Vec4 toVec4() const { return {r, g, b, a}; }
    static Color fromVec4(Vec4 channels) { return {channels.x, channels.y, channels.z, channels.w}; }
};

/// (x, y) is the lower left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    /// Bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> corners() const { return {min(), {x + width, y}, max(), {x, y + height}}; }
    bool contains(Vec2 point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 min, max;

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    /// The smallest axis-aligned box around this one after `matrix`.
    Bounds transformed(const Mat4& matrix) const;
};

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};  ///< of length 1

    Vec3 at(float distance) const { return origin + direction * distance; }
};

inline bool isFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

inline bool isFinite(Vec3 v) {
    return isFinite(Vec2(v)) && std::isfinite(v.z);
}

/// The vector at length 1, or zero when it is too short to have a direction.
template <class Vector>
Vector normalizedOrZero(Vector v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector();
}

inline Vec3 transformPoint(const Mat4& matrix, Vec3 point) {
    return Vec3(matrix * Vec4(point, 1));
}

/// The same angle in [0, 360).
float wrapDegrees(float degrees);

/// Euler angles are in degrees and turn about z, then x, then y.
Quat fromEuler(Vec3 degrees);
/// Each angle in [0, 360).
Vec3 toEuler(Quat rotation);

/// The rotation whose +z points along `forward`; identity when that is zero.
Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});

}  // namespace cb
