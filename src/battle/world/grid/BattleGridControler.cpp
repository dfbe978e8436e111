/*
 * Keeps the list of block areas, writes their heights into the grid cells beneath them, and tells
 * a moving unit whether an area is in its way. The area checks answer through a point that serves
 * as a result: x carries an angle and y a result code. Apart from that, it cuts a castle's hit
 * volume into a ring of square boxes.
 */
#include "battle/world/grid/BattleGridControler.h"

#include "battle/core/BattleFunc.h"
#include "battle/units/layers/InstanceLife.h"

namespace cb {
namespace {

constexpr int forwardTries = 4;
constexpr int cellsPerTry = 5;
constexpr int maxCastleHeight = 15000;
constexpr int tallCastleHitHeight = 10000;

/// A block area's elements by name.
struct Block {
    // An area is stored as [shape, centre x, bottom, centre z, half size x, top, half size z].
    // Elements 4 and 6 are therefore half sizes, and element 5 is the height of the top, not a
    // thickness.
    explicit Block(const BattleGridControler::BlockArea& area)
        : shape(elementOr(area, 0)),
          center(elementOr(area, 1), elementOr(area, 3)),
          halfSize(elementOr(area, 4), elementOr(area, 6)),
          bottom(elementOr(area, 2)),
          top(elementOr(area, 5)) {}

    // Points from the given point towards the centre.
    Vec2 offsetFrom(const PointExpand& point) const { return center - Vec2(point.x, point.z); }

    int shape;
    Vec2 center;
    Vec2 halfSize;  ///< a circle's radius is its x
    int bottom, top;
};

// Returns true in every case, so that a check can report and return in one statement.
bool reportBlock(PointExpand& outp, float angle, int result) {
    outp.x = angle;
    outp.y = static_cast<float>(result);
    return true;
}

bool reportInside(PointExpand& outp, Vec2 toCenter) {
    // The signs are turned to point from the centre out to the unit: a unit 3 to the right of the
    // centre has toCenter (-3, 0) and gets angle 0, straight away from it.
    return reportBlock(outp, std::atan2(-toCenter.y, -toCenter.x), BattleConst::block_result_inblock);
}

}  // namespace

void BattleGridControler::onExitBattle() {
    allGridInfo.clear();
    openDic.clear();
    closeDic.clear();
    _blockAreaArr.clear();
}

void BattleGridControler::insertBlockArea(int x, int y, int z, int wid, int hei, int len) {
    refreshBlockArea(_blockAreaArr.emplace_back(BlockArea{Rectangle, x, y, z, wid, hei, len}));
}

void BattleGridControler::refreshBlockArea(const BlockArea& blockArea) {
    setHeightUnder(blockArea, Block(blockArea).top);
}

void BattleGridControler::RemoveBlockArea(const BlockArea& blockArea) {
    // Done before the erase, because blockArea may be an element of the very array that is about
    // to change.
    setHeightUnder(blockArea, 0);
    const auto last = std::find_if(_blockAreaArr.rbegin(), _blockAreaArr.rend(), [&](const BlockArea& stored) {
        // Compares as many elements as the stored area has, so the one passed in may be longer.
        // The search runs from the back, and of several equal areas the one added last goes.
        return stored.size() <= blockArea.size() && std::equal(stored.begin(), stored.end(), blockArea.begin());
    });
    // The base of a reverse iterator lies one place after its element, so it is moved on by one to
    // erase the right area.
    if (last != _blockAreaArr.rend()) _blockAreaArr.erase(std::next(last).base());
}

void BattleGridControler::setHeightUnder(const BlockArea& area, int height) {
    const Block block(area);
    const Vec2 cellSize(BattleFunc::gridWidth, BattleFunc::gridHeight);
    // The shape plays no part here: a circle's cells are also taken by its half sizes in x and z.
    forEachCellIn(allGridInfo, CellRange::within(block.center, block.halfSize, cellSize),
                  [&](PathGridData& cell) { cell.gridHeight = height; });
}

PointExpand BattleGridControler::FindForwardNearPoint(const InstanceLife& ins) const {
    BattleFunc::Cell cell = BattleFunc::getGridPosByOrthoPos(ins.pos);
    PointExpand point;
    const auto isInTheWay = [&](const BlockArea& area) {
        const Block block(area);
        return std::abs(block.offsetFrom(point).x) <= block.halfSize.x;
    };
    for (int i = 0; i < forwardTries; ++i) {
        // The player's camp looks towards higher cells, other camps towards lower ones.
        cell[1] += ins.camp == BattleConst::camp_player ? cellsPerTry : -cellsPerTry;
        BattleFunc::getTruePosByGrid(cell, point);
        if (std::ranges::none_of(_blockAreaArr, isInTheWay)) break;
    }
    return point;
}

PointExpand& BattleGridControler::findNearCanWalkPos(const InstanceLife& ins, const PointExpand& nextPoint,
                                                     const PointExpand& /*targetPoint*/, PointExpand& outp) const {
    for (const BlockArea& area : _blockAreaArr) {
        const Block block(area);
        // A unit below the bottom or above the top passes freely; at exactly either height it is
        // still checked.
        if (ins.pos.y < static_cast<float>(block.bottom) || ins.pos.y > static_cast<float>(block.top)) continue;
        const bool isBlocked = block.shape == Circle ? checkCircleBlock(ins, area, nextPoint, outp)
                                                     : checkRectBlock(ins, area, nextPoint, outp);
        // Being inside an area ends the search at once. A step that would enter one does not: the
        // remaining areas are still checked.
        if (isBlocked && outp.y == BattleConst::block_result_inblock) return outp;
    }
    outp.y = BattleConst::block_result_none;
    return outp;
}

bool BattleGridControler::checkCircleBlock(const InstanceLife& ins, const BlockArea& area, const PointExpand& nextPoint,
                                           PointExpand& outp) const {
    const Block block(area);
    // Squared lengths are compared, which saves a root. A point exactly on the edge counts as
    // outside.
    const auto isInside = [&](Vec2 offset) { return glm::dot(offset, offset) < block.halfSize.x * block.halfSize.x; };
    const Vec2 toCenter = block.offsetFrom(ins.pos);
    if (isInside(toCenter)) return reportInside(outp, toCenter);
    // A standing unit takes no step, so it cannot be about to enter.
    if (ins._myState == BattleConst::state_stand || !isInside(block.offsetFrom(nextPoint))) return false;

    const float bearing = std::atan2(toCenter.y, toCenter.x);
    // The direction to the centre, brought into 0 to 2 pi and turned back a quarter, runs along
    // the circle's edge. With the centre straight ahead on z the bearing is pi / 2 and the result
    // 0, a walk along x.
    const float tangent = (bearing < 0 ? bearing + BattleFunc::twopi : bearing) - BattleFunc::halfpi;
    return reportBlock(outp, tangent, BattleConst::block_result_willblock);
}

bool BattleGridControler::checkRectBlock(const InstanceLife& ins, const BlockArea& area, const PointExpand& nextPoint,
                                         PointExpand& outp) const {
    const Block block(area);
    // The area grows by the unit's box size, the same x value on both axes: half sizes 100 and 50
    // with a box size of 20 reach 120 and 70. The circle check adds no such margin.
    const Vec2 reach = block.halfSize + ins.checkBoxSize.x;
    const auto isInside = [&](Vec2 offset) { return std::abs(offset.x) < reach.x && std::abs(offset.y) < reach.y; };
    const Vec2 toCenter = block.offsetFrom(ins.pos);
    if (isInside(toCenter)) return reportInside(outp, toCenter);
    if (ins._myState == BattleConst::state_stand || !isInside(block.offsetFrom(nextPoint))) return false;
    // The angle already in outp is kept; only the result code is new.
    return reportBlock(outp, outp.x, BattleConst::block_result_willblock);
}

std::vector<BattleGridControler::HitBox> BattleGridControler::cutCastleHit(std::string_view /*name*/,
                                                                           const Json& hitcfgs) const {
    const int x = hitcfgs[0].asInt(), y = hitcfgs[1].asInt(), z = hitcfgs[2].asInt();
    const int width = hitcfgs[3].asInt(), length = hitcfgs[5].asInt();
    // A height of 15000 is kept, while 15001 becomes 10000.
    const int height = hitcfgs[4].asInt() > maxCastleHeight ? tallCastleHitHeight : hitcfgs[4].asInt();
    // One fewer than the boxes that fit along the side, because the corner at the end belongs to
    // the next run. A castle three boxes wide and two long gets 2 + 1 + 2 + 1 = 6.
    const int across = ceilToInt(static_cast<double>(width) / BattleFunc::cutSideLen) - 1;
    const int along = ceilToInt(static_cast<double>(length) / BattleFunc::cutSideLen) - 1;
    // From the centre to that of a corner box.
    const int dx = width / 2 - BattleFunc::halfCutSideLen;
    const int dz = length / 2 - BattleFunc::halfCutSideLen;

    std::vector<HitBox> boxes;
    // The four runs go round the edge, each starting at the corner where the one before leaves
    // off. A castle no larger than one box would get no run at all, so the first is given a single
    // box.
    cutOneWay(1, 0, across == 0 && along == 0 ? 1 : across, x - dx, y, z - dz, height, -1, -1, boxes);
    cutOneWay(0, 1, along, x + dx, y, z - dz, height, 1, -1, boxes);
    cutOneWay(-1, 0, across, x + dx, y, z + dz, height, 1, 1, boxes);
    cutOneWay(0, -1, along, x - dx, y, z + dz, height, -1, 1, boxes);
    return boxes;
}

void BattleGridControler::cutOneWay(int wayx, int wayz, int len, int startx, int starty, int startz, int hei,
                                    int guaijiaox, int guaijiaoz, std::vector<HitBox>& outArr) const {
    constexpr int side = BattleFunc::cutSideLen;
    constexpr int half = BattleFunc::halfCutSideLen;
    for (int i = 0; i < len; ++i) {
        // The last two numbers point out of the castle by half a box: on both axes for the corner
        // box that opens a run, on one for the others. In the first run, which goes along +x,
        // those others get 0 and -half.
        outArr.push_back({startx + side * wayx * i, starty, startz + side * wayz * i, side, hei, side,
                          (i == 0 ? guaijiaox : wayz) * half, (i == 0 ? guaijiaoz : -wayx) * half});
    }
}

}  // namespace cb
