#pragma once

#include <unordered_map>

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

/// Orders cells by `F`, the cheapest first.
struct ComparerPathGridData {
    static int Compare(const PathGridData& a, const PathGridData& b) { return a.F > b.F ? 1 : a.F < b.F ? -1 : 0; }
    bool operator()(const PathGridData* a, const PathGridData* b) const { return Compare(*a, *b) < 0; }
};

}  // namespace cb
