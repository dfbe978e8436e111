/*
 * Turns a rectangle into a range of cell indices and visits the cells of a map that fall in it.
 */
#include "battle/world/grid/PathGridData.h"

#include "engine/core/Numbers.h"
#include "framework/utils/TableUtils.h"

namespace cb {

CellRange CellRange::within(Vec2 center, Vec2 halfSize, Vec2 cellSize) {
    // The lower bounds round up and the upper ones down, so a cell counts when its own point is
    // inside: centre 10, half size 5 and cell size 4 give 1.25 to 3.75, so cells 2 and 3.
    const Vec2 min = (center - halfSize) / cellSize;
    const Vec2 max = (center + halfSize) / cellSize;
    return {ceilToInt(min.x), floorToInt(max.x), ceilToInt(min.y), floorToInt(max.y)};
}

double CellRange::cellCount() const {
    // Starting from 1.0 keeps the sum out of integer overflow, and a reversed range counts as 0.
    return std::max(0.0, 1.0 + lastX - firstX) * std::max(0.0, 1.0 + lastZ - firstZ);
}

void CellRange::forEach(FunctionRef<void(int, int)> visit) const {
    if (firstZ > lastZ) return;
    // A 64-bit counter can step past the largest int, so the loop ends even when lastX is that
    // value.
    for (int64_t x = firstX; x <= lastX; ++x) {
        for (int64_t z = firstZ; z <= lastZ; ++z) visit(static_cast<int>(x), static_cast<int>(z));
    }
}

void forEachCellIn(PathGridMap& cells, const CellRange& range, FunctionRef<void(PathGridData&)> visit) {
    const auto visitIfInside = [&](PathGridData& cell) {
        const bool isInside = cell.xIndex >= range.firstX && cell.xIndex <= range.lastX &&
                              cell.yIndex >= range.firstZ && cell.yIndex <= range.lastZ;
        if (isInside) visit(cell);
    };
    if (range.cellCount() > static_cast<double>(cells.size())) {
        for (auto& [key, cell] : cells) visitIfInside(cell);
        return;
    }
    range.forEach([&](int x, int z) {
        if (const auto found = cells.find(TableUtils::getKeyByPos(x, z)); found != cells.end())
            visitIfInside(found->second);
    });
}

}  // namespace cb
