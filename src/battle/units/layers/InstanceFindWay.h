#pragma once

#include <memory>
#include <vector>

#include "battle/units/layers/InstancePerformance.h"

namespace cb {

class PathGridData;

/// A* over the battle's walk grid, and walking the path it finds. The cells and the open and closed sets are the
/// grid controller's, borrowed for one search at a time.
class InstanceFindWay : public InstancePerformance {
public:
    using Cell = std::shared_ptr<PathGridData>;
    using CellMap = OrderedMap<int, Cell>;

    void setData(Json data) override;
    void dispose() override;

    /// The cells after `start` up to `end`, both grid keys. Empty when there is no way; null for a key off the grid.
    const std::vector<Cell>* findPath(int start, int end);
    void resetPath(int targetKey);
    void checkAround(const PathGridData& cell);
    void addOpenList(const Cell& cell, int g, int key);

    void moveToOnePos();
    void onArriveOne();
    void clearPath();

    const CellMap* pathInfo = nullptr;
    int targexIndex = 0;
    int targezIndex = 0;
    CellMap* openDic = nullptr;
    CellMap* closeDic = nullptr;
    std::vector<Cell> pathArr;
    Cell curNode;
    int endPos = 0;
    int pathIndex = 0;

protected:
    using InstancePerformance::InstancePerformance;

private:
    int cheapestOpenKey() const;
    void tracePathBack(const Cell& start);
};

}  // namespace cb
