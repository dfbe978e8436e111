/*
 * Builds a path of cubic curves and travels it by length rather than by curve parameter. The
 * constructor turns the points into segments and adds up the lengths of their straight pieces;
 * `at` searches those sums and maps the piece it finds back to a segment.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace cb {

TweenPath::TweenPath(Vec3 start, std::span<const Vec3> points, PathType type, int resolution)
    : _start(start), _resolution(std::max(resolution, 1)) {
    if (type == PathType::CubicBezier) {
        // Incomplete triples at the end are dropped. The second segment, at i = 3, starts at
        // `points[0]`, the end of the first.
        for (size_t i = 0; i + 2 < points.size(); i += 3) {
            _segments.push_back({i == 0 ? start : points[i - 3], points[i + 1], points[i + 2], points[i]});
        }
    } else {
        std::vector<Vec3> stops(points.begin(), points.end());
        if (stops.empty() || stops.front() != start) stops.insert(stops.begin(), start);
        addSegmentsThrough(stops, type == PathType::CatmullRom);
    }

    float distance = 0;
    for (const Segment& segment : _segments) {
        const auto mark = [&](int piece) { return segment.at(static_cast<float>(piece) / _resolution); };
        for (int piece = 0; piece < _resolution; ++piece) {
            distance += glm::distance(mark(piece), mark(piece + 1));
            _distances.push_back(distance);
        }
    }
}

void TweenPath::addSegmentsThrough(std::span<const Vec3> points, bool curved) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 &from = points[i], &to = points[i + 1];
        // Inner points use half the way between their neighbours, the same for both adjoining
        // segments, so the curve has no kink there.
        const Vec3 leaving = curved && i > 0 ? (to - points[i - 1]) / 2.0f : to - from;
        const Vec3 arriving = curved && i + 2 < points.size() ? (points[i + 2] - from) / 2.0f : to - from;
        _segments.push_back({from, from + leaving / 3.0f, to - arriving / 3.0f, to});
    }
}

Vec3 TweenPath::at(float share) const {
    if (_segments.empty() || !(share > 0)) return _start;
    const float distance = share * _distances.back();
    // Finds the first end beyond `distance`, so the piece has a length above zero and the division
    // below is sound.
    const auto pieceEnd = std::ranges::upper_bound(_distances, distance);
    if (pieceEnd == _distances.end()) return _segments.back().to;

    const auto piece = static_cast<int>(pieceEnd - _distances.begin());
    const float pieceStart = piece > 0 ? pieceEnd[-1] : 0;
    const float withinPiece = (distance - pieceStart) / (*pieceEnd - pieceStart);
    // With a resolution of 10, piece 23 lies in segment 2, from t = 0.3 on.
    return _segments[piece / _resolution].at((piece % _resolution + withinPiece) / _resolution);
}

Vec3 TweenPath::Segment::at(float t) const {
    const float u = 1 - t;
    return u * u * u * from + 3 * u * u * t * fromControl + 3 * u * t * t * toControl + t * t * t * to;
}

}  // namespace cb
