/*
 * Finds a way over the grid with A* and walks the unit along it cell by cell. findPath expands the
 * cheapest open cell until the target is taken, then follows the tmpCell links back to fill
 * pathArr; moveToOnePos and onArriveOne then hand over to each other through the arrival callback.
 * The search marks live in cells and sets borrowed from the grid controller, so a search first
 * wipes what the last one left, and setData has to run before it.
 */
#include "battle/units/layers/InstanceFindWay.h"

#include <algorithm>
#include <cstdlib>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/units/layers/InstanceLogical.h"
#include "battle/world/grid/BattleGridControler.h"

namespace cb {

void InstanceFindWay::setData(Json data) {
    InstancePerformance::setData(std::move(data));
    clearPath();
    pathInfo = &controler->gridControler->allGridInfo;
    openDic = &controler->gridControler->openDic;
    closeDic = &controler->gridControler->closeDic;
}

void InstanceFindWay::dispose() {
    InstancePerformance::dispose();
    curNode = nullptr;
}

const std::vector<PathGridData*>* InstanceFindWay::findPath(int start, int end) {
    // Bounds the time of one search; a target not reached within 1000 expansions leaves pathArr
    // empty, just like an unreachable one.
    constexpr int mostExpansions = 1000;
    if (!pathInfo) return nullptr;
    resetPath(end);
    if (start == end) return &pathArr;
    if (!pathInfo->contains(start) || !pathInfo->contains(end)) return nullptr;

    PathGridData& first = pathInfo->at(start);
    const PathGridData& last = pathInfo->at(end);
    (*openDic)[start] = &first;
    endPos = end;
    for (int expansion = 0; expansion < mostExpansions && !openDic->empty(); ++expansion) {
        const int key = cheapestOpenKey();
        curNode = openDic->valueOr(key);
        openDic->erase(key);
        checkAround(*curNode);
        (*closeDic)[key] = curNode;
        // The target counts as reached when it is taken from the open set, not when it is first
        // seen.
        if (curNode->xIndex == last.xIndex && curNode->yIndex == last.yIndex) {
            tracePathBack(first);
            break;
        }
    }
    return &pathArr;
}

void InstanceFindWay::resetPath(int targetKey) {
    const BattleFunc::Cell target = BattleFunc::getPosByKey(targetKey);
    targexIndex = target[0];
    targezIndex = target[1];
    clearPath();
    for (auto* cells : {openDic, closeDic}) {
        if (!cells) continue;
        // Only cells in the two sets carry marks, so clearing these spares a pass over the whole
        // grid.
        for (const auto& [key, cell] : *cells) cell->clearSearchMarks();
        cells->clear();
    }
}

/// Of equally cheap cells, the one opened last.
int InstanceFindWay::cheapestOpenKey() const {
    const auto* cheapest = &openDic->entryAt(0);
    for (const auto& entry : *openDic) {
        if (entry.second->F <= cheapest->second->F) cheapest = &entry;
    }
    return cheapest->first;
}

void InstanceFindWay::checkAround(const PathGridData& cell) {
    for (const auto& [dx, dz, cost] : BattleFunc::roundPosArr) {
        const int key = BattleFunc::getKeyByPos(cell.xIndex + dx, cell.yIndex + dz);
        const auto found = pathInfo->find(key);
        if (found == pathInfo->end()) continue;
        PathGridData& neighbour = found->second;
        const bool canEnter = neighbour.noPath == 0 && pos.y >= static_cast<float>(neighbour.gridHeight);
        // The target is exempt from both tests, so a path may end on a blocked or higher cell.
        if (canEnter || key == endPos) addOpenList(neighbour, cost, key);
    }
}

void InstanceFindWay::addOpenList(PathGridData& cell, int g, int key) {
    constexpr float straightCost = 10000;
    constexpr float diagonalFactor = 1.5f;
    // A cell keeps the parent and G it was opened with; later ways to it are ignored.
    if (openDic->contains(key) || closeDic->contains(key)) return;
    const int dx = std::abs(cell.xIndex - targexIndex);
    const int dz = std::abs(cell.yIndex - targezIndex);
    // Diagonal steps cover the shorter side and straight ones the rest: dx 3 and dz 1 give 1 * 1.5
    // + 2 = 3.5, so H is 35000.
    const float steps = static_cast<float>(std::min(dx, dz)) * diagonalFactor + static_cast<float>(std::abs(dx - dz));
    cell.tmpCell = curNode;
    cell.G = g + (curNode ? curNode->G : 0);
    cell.H = roundToInt(steps * straightCost);
    cell.F = cell.G + cell.H;
    (*openDic)[key] = &cell;
}

void InstanceFindWay::tracePathBack(const PathGridData& start) {
    for (PathGridData* cell = curNode; cell && cell != &start; cell = cell->tmpCell) pathArr.push_back(cell);
    std::reverse(pathArr.begin(), pathArr.end());
}

void InstanceFindWay::moveToOnePos() {
    const PathGridData* cell = elementOr(pathArr, pathIndex);
    if (!cell) return;
    PointExpand centre;
    BattleFunc::getTruePosByGrid({cell->xIndex, cell->yIndex}, centre);
    moveToOnePoint(centre.x, pos.y, centre.z, asRole()->walkSpeed(), {this, &InstanceFindWay::onArriveOne}, this);
}

void InstanceFindWay::onArriveOne() {
    // The index stops at the last cell: with three cells, arriving at index 2 ends the walk.
    if (pathIndex + 1 >= std::ssize(pathArr)) return;
    ++pathIndex;
    moveToOnePos();
}

void InstanceFindWay::clearPath() {
    pathArr.clear();
    pathIndex = 0;
}

}  // namespace cb
