/*
 * Holds three integers, zero by default, which are compared member by member and reset together.
 */
#pragma once

namespace cb {

struct IntPointExpand {
    int x = 0, y = 0, z = 0;

    constexpr IntPointExpand() = default;
    constexpr IntPointExpand(int xx, int yy, int zz) : x(xx), y(yy), z(zz) {}

    void reset() { *this = {}; }
    bool operator==(const IntPointExpand&) const = default;
};

}  // namespace cb
