/*
 * Searches a walk grid for a way between two cells and returns the keys of the cells to step on.
 * The search keeps its costs, back links and open and closed lists in the grid's shared cells, so
 * two finders on the same grid share that state. Each findPath first wipes what the last search
 * left, and setData must have supplied a grid before.
 */
#include "battle/world/grid/AstarPath.h"

#include "battle/world/grid/GridControler.h"
#include "engine/core/Numbers.h"
#include "framework/services/LogsManager.h"
#include "framework/utils/TableUtils.h"

namespace cb {
namespace {

// Each cell taken off the open list counts, the start included, so a way can have at most 99
// steps.
constexpr int maxExpansions = 100;
constexpr int straightCost = 10000;
constexpr int diagonalCost = 15000;

struct Step {
    int dx, dy, cost;
};

/// A diagonal step is allowed even between two blocked cells.
constexpr std::array<Step, 8> roundPosArr{{{-1, -1, diagonalCost},
                                           {0, -1, straightCost},
                                           {1, -1, diagonalCost},
                                           {1, 0, straightCost},
                                           {1, 1, diagonalCost},
                                           {0, 1, straightCost},
                                           {-1, 1, diagonalCost},
                                           {-1, 0, straightCost}}};

int estimateCost(int dx, int dy) {
    const Vec2 distance = glm::abs(Vec2(dx, dy));
    const float diagonals = std::min(distance.x, distance.y);
    // For an offset of 3 and -1 this is one diagonal and two straight steps: (1.5 + 2) * 10000 =
    // 35000, the cost of that way when nothing blocks it.
    return roundToInt((diagonals * (float{diagonalCost} / straightCost) + std::abs(distance.x - distance.y)) *
                      straightCost);
}

}  // namespace

void AstarPath::setData(const GridControler& gridControler) {
    // The old path and curNode point into the old grid's cells, so they are dropped before that
    // grid is let go.
    clearPath();
    curNode = nullptr;
    pathInfo = gridControler.cells;
}

void AstarPath::clearPath() {
    pathArr.clear();
    pathIndex = 0;
}

PathGridData* AstarPath::cellAt(int key) const {
    if (!pathInfo) return nullptr;
    const auto found = pathInfo->allGridInfo.find(key);
    return found == pathInfo->allGridInfo.end() ? nullptr : &found->second;
}

std::optional<std::vector<int>> AstarPath::findPath(int start, int end) {
    if (!pathInfo) {
        LogsManager::errorTag("patherror", "The path finder has no grid yet");
        return std::nullopt;
    }
    wayArr.clear();
    resetPath(end);
    // Equal keys give an empty way before either cell is looked up.
    if (start == end) return wayArr;

    PathGridData* from = cellAt(start);
    PathGridData* to = cellAt(end);
    if (!from) {
        LogsManager::errorTag("patherror", "没有这个开始坐标", start);
    } else if (!to) {
        LogsManager::errorTag("patherror", "没有这个end坐标", end);
    } else if (to->noPath == 1) {
        LogsManager::echo("patherror", "这是一个遮挡区域", end);
    } else {
        endPos = end;
        search(*from, *to);
        return wayArr;
    }
    return std::nullopt;
}

void AstarPath::resetPath(int targePos) {
    const auto [x, y] = TableUtils::getPosByKey(targePos);
    targexIndex = x;
    targezIndex = y;
    for (auto* list : {&pathInfo->openList, &pathInfo->closeList}) {
        // The cells a search marks are those it put in these two lists, so there is no need to go
        // over the whole grid.
        for (PathGridData* cell : *list) cell->clearSearchMarks();
        list->clear();
    }
    clearPath();
}

void AstarPath::search(PathGridData& start, PathGridData& end) {
    pathInfo->openList.push_back(&start);
    for (int i = 0; i < maxExpansions && !pathInfo->openList.empty(); ++i) {
        curNode = TableUtils::arrayShift(pathInfo->openList);
        // The start is closed before its neighbours are looked at, so it never gets a back link;
        // tracePath needs that to stop.
        pathInfo->closeList.push_back(curNode);
        checkAround(*curNode);
        // The end counts as reached when it comes off the open list, not when it is first seen as
        // a neighbour.
        if (curNode == &end) return tracePath(end);
    }
}

void AstarPath::checkAround(const PathGridData& cell) {
    for (const Step& step : roundPosArr) {
        const int key = TableUtils::getKeyByPos(cell.xIndex + step.dx, cell.yIndex + step.dy);
        PathGridData* neighbour = cellAt(key);
        if (neighbour && (key == endPos || neighbour->noPath != 1)) addOpenList(*neighbour, step.cost);
    }
}

void AstarPath::addOpenList(PathGridData& item, int g) {
    std::vector<PathGridData*>& open = pathInfo->openList;
    // A cell keeps the way by which it was first reached, even when a cheaper one turns up.
    if (contains(open, &item) || contains(pathInfo->closeList, &item)) return;
    item.tmpCell = curNode;
    // curNode is the cell whose neighbours are being checked: if it cost 20000 to reach, a
    // diagonal step makes this 35000.
    item.G = g + curNode->G;
    item.H = estimateCost(item.xIndex - targexIndex, item.yIndex - targezIndex);
    item.F = item.G + item.H;
    // Keeps the list sorted, as search takes its next cell from the front. Among equals the one
    // found earlier stays ahead.
    open.insert(std::upper_bound(open.begin(), open.end(), &item, sortFunc), &item);
}

void AstarPath::tracePath(PathGridData& end) {
    // Follows the back links from the end. The start has none and is left out, so the way begins
    // with the first step.
    for (PathGridData* cell = &end; cell->tmpCell; cell = cell->tmpCell) pathArr.push_back(cell);
    std::ranges::reverse(pathArr);
    for (const PathGridData* cell : pathArr) wayArr.push_back(TableUtils::getKeyByPos(cell->xIndex, cell->yIndex));
}

bool AstarPath::isBlockArea(int posKey) const {
    const PathGridData* cell = cellAt(posKey);
    return !cell || cell->noPath == 1;
}

void AstarPath::setAreaState(std::string_view walkData, int state) {
    const Json area = TableUtils::jsonStrToObj(walkData);
    if (!pathInfo) return;
    const int x = area.find("x").asInt();
    const int y = area.find("y").asInt();
    const int across = area.find("l").asInt();
    const int deep = area.find("h").asInt();
    // Both ends of a range count, hence the - 1: x 4 with l 3 covers columns 4 to 6. The sums are
    // made in 64 bits so that huge sizes cannot overflow.
    forEachCellIn(pathInfo->allGridInfo, {x, saturate(int64_t{x} + across - 1), y, saturate(int64_t{y} + deep - 1)},
                  [&](PathGridData& cell) { cell.noPath = state != 0 ? 1 : 0; });
}

}  // namespace cb
