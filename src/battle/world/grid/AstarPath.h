#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/world/grid/PathGridData.h"
#include "engine/core/Object.h"

namespace cb {

class GridControler;
struct WalkCells;

/// The scripts' path finder: a short A* search over the eight neighbours of a walk grid's cells.
class AstarPath : public Object {
public:
    void setData(const GridControler& gridControler);
    void clearPath();
    void dispose() { curNode = nullptr; }

    /// The cell keys from the first step to `end`: empty when the search gives up, and nothing, after a log line, for
    /// a cell outside the grid or a blocked end.
    std::optional<std::vector<int>> findPath(int start, int end);
    /// True outside the grid too.
    bool isBlockArea(int posKey) const;
    /// Blocks the cells of the JSON rectangle {"x", "y", "l", "h"}, or frees them when `state` is 0.
    void setAreaState(std::string_view walkData, int state);

    std::shared_ptr<WalkCells> pathInfo;
    int targexIndex = 0, targezIndex = 0;
    std::vector<PathGridData*> pathArr;  ///< the last path found
    std::vector<int> wayArr;             ///< its keys
    PathGridData* curNode = nullptr;
    int endPos = 0;
    int pathIndex = 0;
    ComparerPathGridData sortFunc;

private:
    PathGridData* cellAt(int key) const;
    void resetPath(int targePos);
    void search(PathGridData& start, PathGridData& end);
    void checkAround(const PathGridData& cell);
    void addOpenList(PathGridData& item, int g);
    void tracePath(PathGridData& end);
};

}  // namespace cb
