#pragma once

#include <unordered_map>
#include <vector>

#include "battle/units/layers/InstancePerformance.h"

namespace cb {

struct PathGridData;

/// A* over the battle's walk grid, and walking the path it finds. The cells and the open and closed sets are the
/// grid controller's, borrowed for one search at a time.
class InstanceFindWay : public InstancePerformance {
public:
    void setData(Json data) override;
    void dispose() override;

    /// The cells after `start` up to `end`, both grid keys. Empty when there is no way; null for a key off the grid.
    const std::vector<PathGridData*>* findPath(int start, int end);
    void resetPath(int targetKey);
    void checkAround(const PathGridData& cell);
    void addOpenList(PathGridData& cell, int g, int key);

    void moveToOnePos();
    void onArriveOne();
    void clearPath();

    std::unordered_map<int, PathGridData>* pathInfo = nullptr;
    int targexIndex = 0;
    int targezIndex = 0;
    OrderedMap<int, PathGridData*>* openDic = nullptr;
    OrderedMap<int, PathGridData*>* closeDic = nullptr;
    std::vector<PathGridData*> pathArr;
    PathGridData* curNode = nullptr;
    int endPos = 0;
    int pathIndex = 0;

protected:
    using InstancePerformance::InstancePerformance;

private:
    int cheapestOpenKey() const;
    void tracePathBack(const PathGridData& start);
};

}  // namespace cb
