/*
 * Vector arithmetic in three dimensions, and in two for the projection functions at the end. The
 * three-dimensional results are built whole before they are assigned, so the output may also be an
 * input.
 */
#include "framework/maths/VectorTools.h"

namespace cb {

PointExpand& VectorTools::cross(const PointExpand& a, const PointExpand& b, PointExpand& outVec) {
    return outVec = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

PointExpand& VectorTools::lerp(const PointExpand& a, const PointExpand& b, float t, PointExpand& outVec) {
    return outVec = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

PointExpand& VectorTools::normalize(const PointExpand& s, PointExpand& outVec) {
    // The length is taken before the output is written, since both may be the same point. For
    // example (3, 4, 0) has length 5 and gives (0.6, 0.8, 0).
    const float length = scalarLength(s);
    if (length > 0) outVec = {s.x / length, s.y / length, s.z / length};
    return outVec;
}

float VectorTools::distance(const PointExpand& value1, const PointExpand& value2) {
    PointExpand difference;
    return scalarLength(subtract(value1, value2, difference));
}

float VectorTools::distancev2(float x1, float y1, float x2, float y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

float VectorTools::pointsDistance(std::span<const PointExpand> points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += distance(points[i - 1], points[i]);
    return length;
}

float VectorTools::vecAtoBLen(float x1, float y1, float x2, float y2, bool isV2Normalized) {
    return (x1 * x2 + y1 * y2) / (isV2Normalized ? 1 : distancev2(x2, y2, 0, 0));
}

// B needs a length unless it is passed as normalized. With A = (3, 4), B = (2, 0) and value 0.5,
// the direction is (1, 0), along is (3, 0), across is (0, 4), and the result is (3, 2). With A =
// (-3, 4) the backward part is dropped, which gives (0, 2).
Vec2 VectorTools::vecAtoBFollowPos(float x1, float y1, float x2, float y2, float value, bool isV2Normalized) {
    const Vec2 direction = Vec2(x2, y2) / (isV2Normalized ? 1 : distancev2(x2, y2, 0, 0));
    const float reach = x1 * direction.x + y1 * direction.y;
    const Vec2 along = direction * reach;
    const Vec2 across = Vec2(x1, y1) - along;
    return (reach < 0 ? Vec2() : along) + across * value;
}

}  // namespace cb
