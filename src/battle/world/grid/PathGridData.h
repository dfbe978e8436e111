#pragma once

#include <unordered_map>

#include "engine/core/FunctionRef.h"
#include "engine/core/Math.h"

namespace cb {

/// One cell of a walk grid, with the marks that a search leaves on it.
struct PathGridData {
    PathGridData(int xIndex = 0, int yIndex = 0, int g = 0, int f = 0, int h = 0, PathGridData* tempCel = nullptr)
        : G(g), H(h), F(f), xIndex(xIndex), yIndex(yIndex), tmpCell(tempCel) {}

    void clearSearchMarks() {
        G = H = F = 0;
        tmpCell = nullptr;
    }

    int G;  ///< cost from the start
    int H;  ///< estimated cost to the target
    int F;  ///< G + H
    int xIndex;
    int yIndex;  ///< along z
    int type = 0;
    int noPath = 0;  ///< 1 when blocked
    int areaId = 0;
    PathGridData* tmpCell;  ///< the cell before it on the path
    int gridHeight = 0;     ///< of what stands on it
};

/// Cells by grid key. Their addresses are stable.
using PathGridMap = std::unordered_map<int, PathGridData>;

/// Cell indices; the bounds are included.
struct CellRange {
    int firstX = 0, lastX = 0, firstZ = 0, lastZ = 0;

    /// The cells whose index times the cell size lies within `halfSize` of `center`.
    static CellRange within(Vec2 center, Vec2 halfSize, Vec2 cellSize);
    /// As a double, since a range from data may hold more than any integer counts.
    double cellCount() const;
    void forEach(FunctionRef<void(int x, int z)> visit) const;
};

/// Visits those cells of the range that exist, in no particular order. A huge range costs no more than the map.
void forEachCellIn(PathGridMap& cells, const CellRange& range, FunctionRef<void(PathGridData&)> visit);

/// Orders cells by `F`, the cheapest first.
struct ComparerPathGridData {
    static int Compare(const PathGridData& a, const PathGridData& b) { return a.F > b.F ? 1 : a.F < b.F ? -1 : 0; }
    bool operator()(const PathGridData* a, const PathGridData* b) const { return Compare(*a, *b) < 0; }
};

}  // namespace cb
