#pragma once

#include <algorithm>
#include <cstdint>

namespace cb {

/// How many of a horde of `count` come in each of `frames` frames: an equal share, the last frames' perhaps fewer.
inline int arrivalShare(int count, int frames) {
    return std::max(1, (count + frames - 1) / frames);
}

/// The angle on the ring, in radians, of the `n`th to arrive, counted from 1: each a golden angle on from the last, so
/// that however many come, they spread evenly round it.
inline float arrivalAngle(int n) {
    constexpr float goldenAngle = 2.39996323f;
    return goldenAngle * static_cast<float>(n);
}

/// The least a frame of the horde can cost: Box2D alone, with the same number of circles, of the same size, mass and
/// speed, arriving on the same ring and chasing one point. Nothing of the engine runs beside it.
struct PhysicsFloor {
    int count = 0;
    float radius = 0;
    float mass = 1;
    float speed = 0;  ///< world units a second
    float ringRadius = 0;
    int arrivalFrames = 1;  ///< over which the circles come, an equal share each frame

    /// Thread time of one step on average, in nanoseconds, over `measured` steps after `warm` ones.
    int64_t stepNs(int warm, int measured) const;
};

}  // namespace cb
