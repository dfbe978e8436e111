#pragma once

#include <cmath>
#include <span>

#include "engine/core/Math.h"
#include "framework/maths/PointExpand.h"

namespace cb {

/// Arithmetic on points. A result is written to the last argument, which may be one of the inputs, and returned.
class VectorTools {
public:
    static constexpr PointExpand originPoint{0, 0, 0};
    static constexpr PointExpand unitPoint{1, 1, 1};

    static PointExpand& setPos(PointExpand& a, float x, float y, float z) { return a = {x, y, z}; }
    static PointExpand& copyTo(const PointExpand& fromPos, PointExpand& toPos) { return toPos = fromPos; }

    static PointExpand& add(const PointExpand& a, const PointExpand& b, PointExpand& outVec) {
        return outVec = {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    static PointExpand& subtract(const PointExpand& a, const PointExpand& b, PointExpand& outVec) {
        return outVec = {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    static PointExpand& multiply(const PointExpand& a, const PointExpand& b, PointExpand& outVec) {
        return outVec = {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static PointExpand& scale(const PointExpand& a, float b, PointExpand& outVec) {
        return outVec = {a.x * b, a.y * b, a.z * b};
    }
    static PointExpand& cross(const PointExpand& a, const PointExpand& b, PointExpand& outVec);
    static PointExpand& lerp(const PointExpand& a, const PointExpand& b, float t, PointExpand& outVec);
    /// Leaves `outVec` as it is when `s` has no length.
    static PointExpand& normalize(const PointExpand& s, PointExpand& outVec);

    static float dot(const PointExpand& a, const PointExpand& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float scalarLengthSquared(const PointExpand& a) { return dot(a, a); }
    static float scalarLength(const PointExpand& a) { return std::sqrt(dot(a, a)); }
    static float distance(const PointExpand& value1, const PointExpand& value2);
    static float distancev2(float x1, float y1, float x2, float y2);
    /// The length of the path through the points.
    static float pointsDistance(std::span<const PointExpand> points);

    /// The signed length of the projection of A = (x1, y1) on B = (x2, y2).
    static float vecAtoBLen(float x1, float y1, float x2, float y2, bool isV2Normalized);
    /// The part of A that goes forward along B, plus `value` times the part of A across B.
    static Vec2 vecAtoBFollowPos(float x1, float y1, float x2, float y2, float value, bool isV2Normalized);
};

}  // namespace cb
