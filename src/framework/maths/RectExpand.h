/*
 * A plain rectangle of doubles, all zero by default, that checks nothing it is given.
 */
#pragma once

namespace cb {

struct RectExpand {
    double x = 0, y = 0, width = 0, height = 0;

    constexpr RectExpand() = default;
    constexpr RectExpand(double x, double y, double wid, double hei) : x(x), y(y), width(wid), height(hei) {}
};

}  // namespace cb
