#pragma once

#include <cstdint>

namespace cb {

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
