#pragma once

#include <string>

namespace cb {

/// A point or vector. In battle logic x is across, z is depth and y is height, in 1/10000 of a world unit.
struct PointExpand {
    float x = 0, y = 0, z = 0;

    constexpr PointExpand() = default;
    constexpr PointExpand(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}

    void reset() { *this = {}; }
    /// "1.5_0_-2"
    std::string toString() const;
    bool operator==(const PointExpand&) const = default;
};

}  // namespace cb
