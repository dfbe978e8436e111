#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace cb {

enum class PathType {
    Linear,
    CatmullRom,
    CubicBezier,  ///< three points a segment: its end, then the control points at its start and at its end
};

/// A way through points that is travelled at an even speed.
class TweenPath {
public:
    TweenPath() = default;
    /// Each curved segment is measured in `resolution` straight pieces.
    TweenPath(Vec3 start, std::span<const Vec3> points, PathType type, int resolution);

    /// The point at that share of the length, held within 0 to 1.
    Vec3 at(float share) const;

private:
    /// Every kind of segment is kept as a cubic Bézier curve.
    struct Segment {
        Vec3 from, fromControl, toControl, to;

        Vec3 at(float t) const;
    };

    void addSegmentsThrough(std::span<const Vec3> points, bool curved);

    Vec3 _start;
    std::vector<Segment> _segments;
    std::vector<float> _distances;  ///< from the start to the end of each piece
    int _resolution = 1;
};

}  // namespace cb
