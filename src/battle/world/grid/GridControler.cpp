/*
 * Builds a walk grid's cells and marks on them what is blocked and which area they belong to.
 * setData turns the bounds into cell indices, creates the cells, then either opens those a text
 * lists or reads rows of blocks and areas from files. Both ways end in refreshBlockArea, which
 * gets a range from cellsUnder and writes to the cells that exist there. On a lattice without a
 * walk text, setWayVec has to run before setData, since finding the cells under a row divides by a
 * value made from the axes.
 */
#include "battle/world/grid/GridControler.h"

#include "engine/core/Numbers.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"
#include "framework/utils/TableUtils.h"

namespace cb {
namespace {

// 4194304 cells: 2048 by 2048 still passes, one more column does not.
constexpr double maxCells = 1 << 22;
constexpr float blockHeight = 60000000;
constexpr int blockAreaId = 1;
constexpr float latticeStepA = 0.17888543f;

}  // namespace

void GridControler::setData(float startPosx, float endPosx, float startPosz, float endPosz, int width, int height,
                            const std::string& obstrucJsonName, int style, const OptionalText& walkText) {
    wayStyle = style;
    walkGrid = walkText;
    // Positions are rounded outwards so that the edge cells are kept: -1000 to 1000 with a width
    // of 300 gives the indices -4 to 4.
    const bool arePositions = style == AxisAligned;
    const Vec2 size(width, height);
    startGridX = arePositions ? floorToInt(startPosx / size.x) : toInt(startPosx);
    endGridX = arePositions ? ceilToInt(endPosx / size.x) : toInt(endPosx);
    startGridZ = arePositions ? floorToInt(startPosz / size.y) : toInt(startPosz);
    endGridZ = arePositions ? ceilToInt(endPosz / size.y) : toInt(endPosz);
    LogsManager::echo(
        fmt::format("___开始x_{}_结束x_{}__开始z__{}__结束z__{}", startGridX, endGridX, startGridZ, endGridZ));
    cellWidth = width;
    cellHeight = height;

    _blockAreaArr.clear();
    _areaArr.clear();
    if (!createCells()) return;
    if (walkGrid) return openListedCells();
    loadAreas(obstrucJsonName + "BlockGridCfg", false);
    // Numbered areas come after the blocks: where both cover a cell, the number replaces
    // blockAreaId while noPath stays 1.
    if (wayStyle == Lattice) loadAreas(obstrucJsonName + "AreaGridCfg", true);
}

bool GridControler::createCells() {
    // A new object rather than a cleared one, so that whoever shares the old cells keeps them
    // along with the pointers in their lists.
    cells = std::make_shared<WalkCells>();
    const CellRange extent{startGridX, endGridX, startGridZ, endGridZ};
    if (wayStyle != Lattice && (cellWidth <= 0 || cellHeight <= 0)) {
        LogsManager::errorTag("gridError", "A grid's cells need a size:", cellWidth, cellHeight);
        return false;
    }
    if (extent.cellCount() > maxCells) {
        LogsManager::errorTag("gridError", "A grid has too many cells:", extent.cellCount());
        return false;
    }
    extent.forEach([&](int x, int z) {
        PathGridData& cell = cells->allGridInfo[TableUtils::getKeyByPos(x, z)] = PathGridData(x, z);
        cell.noPath = walkGrid ? 1 : 0;
    });
    return true;
}

// With a walk text every cell starts blocked, and insertBlockArea then clears noPath instead of
// setting it. The sizes of 1 have no effect here, because cellsUnder takes x and z as the index of
// a single cell.
void GridControler::openListedCells() {
    const Json states = TableUtils::jsonStrToObj(*walkGrid);
    for (int i = 0; i < states.size(); ++i) {
        const std::optional<int> key = parseInt(states.keyAt(i));
        if (!key || states[i].asInt() != grid_state_empty) continue;
        const auto [x, z] = TableUtils::getPosByKey(*key);
        insertBlockArea(static_cast<float>(x), 0, static_cast<float>(z), 1, blockHeight, 1);
    }
}

void GridControler::loadAreas(const std::string& fileName, bool areNumbered) {
    for (const Json row : ResourceManager::Instance().getOtherCfgsDataByPath(fileName)) {
        const Vec3 at(row[0].asInt(), row[1].asInt(), row[2].asInt());
        // Rows hold full sizes, halved as integers: 5 becomes 2.
        const Vec2 half(glm::ivec2(row[3].asInt(), row[4].asInt()) / 2);
        if (areNumbered) {
            insertArea(at.x, at.y, at.z, half.x, blockHeight, half.y, row[6].asInt());
        } else {
            insertBlockArea(at.x, at.y, at.z, half.x, blockHeight, half.y);
        }
    }
}

// Empties the shared object in place, so everyone who holds these cells loses them too.
void GridControler::onExitBattle() {
    *cells = {};
}

void GridControler::insertBlockArea(float x, float y, float z, float wid, float hei, float len) {
    refreshBlockArea(_blockAreaArr.emplace_back(Area{x, y, z, wid, hei, len}), false);
}

void GridControler::insertArea(float x, float y, float z, float wid, float hei, float len, int blockId) {
    refreshBlockArea(_areaArr.emplace_back(Area{x, y, z, wid, hei, len, blockId}), true);
}

void GridControler::refreshBlockArea(const Area& area, bool isSetArea) {
    forEachCellIn(cells->allGridInfo, cellsUnder(area), [&](PathGridData& cell) {
        cell.areaId = isSetArea ? area.number : blockAreaId;
        if (isSetArea) return;
        cell.noPath = walkGrid ? 0 : 1;
        cell.gridHeight = toInt(area.hei);
    });
}

CellRange GridControler::cellsUnder(const Area& area) const {
    if (walkGrid) return {toInt(area.x), toInt(area.x), toInt(area.z), toInt(area.z)};
    if (wayStyle != Lattice) return CellRange::within({area.x, area.z}, {area.wid, area.len}, {cellWidth, cellHeight});
    const Vec2 far{area.x + area.wid, area.z + area.len};
    return {getRealX(area.x, area.z), getRealX(far.x, far.y), getRealY(area.x, area.z), getRealY(far.x, far.y)};
}

int GridControler::getAreaNumber(int posKey) const {
    const auto found = cells->allGridInfo.find(posKey);
    return found == cells->allGridInfo.end() ? -1 : found->second.areaId;
}

// The first direction becomes axis b, the second axis a. They must be neither zero nor parallel,
// or getRealX and getRealY divide by zero.
void GridControler::setWayVec(float x1, float z1, float x2, float z2, float changeNum) {
    const Vec2 b = normalizedOrZero(Vec2(x1, z1)) * changeNum;
    const Vec2 a = normalizedOrZero(Vec2(x2, z2)) * latticeStepA;
    a1 = a.x;
    a2 = a.y;
    b1 = b.x;
    b2 = b.y;
    LogsManager::echo("当前所处的格子");
}

// Solves the two equations of getRealPosX and getRealPosY for x. With a = (2, 1) and b = (0, 1),
// cell (3, 4) lies at (6, 7), and (1 * 6 - 0 * 7) / (1 * 2 - 0 * 1) gives 3 again.
int GridControler::getRealX(float posx, float posy) const {
    return floorToInt((b2 * posx - b1 * posy) / (b2 * a1 - b1 * a2));
}

int GridControler::getRealY(float posx, float posy) const {
    return floorToInt((a2 * posx - a1 * posy) / (a2 * b1 - a1 * b2));
}

}  // namespace cb
