#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "battle/world/grid/PathGridData.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"

namespace cb {

class BattleLogicalControler;
class InstanceLife;
struct PointExpand;

/// The battle's grid for units that walk around obstacles. It has no cells until someone fills `allGridInfo`.
class BattleGridControler : public Object {
public:
    /// [shape, x, y, z, wid, hei, len]: a circle of radius wid, or a rectangle of half sizes wid and len, that blocks
    /// units at heights from y to hei.
    using BlockArea = std::vector<int>;
    /// [x, y, z, width, height, length, corner x, corner z]
    using HitBox = std::array<int, 8>;

    enum Shape { Circle = 1, Rectangle = 2 };

    explicit BattleGridControler(BattleLogicalControler* controler) : controler(controler) {}

    void setData() {}
    void onExitBattle();
    void debugShowOneBlockArea(const BlockArea&) {}

    void insertBlockArea(int x, int y, int z, int wid, int hei, int len);
    /// Raises the cells under the area to its height.
    void refreshBlockArea(const BlockArea& blockArea);
    void RemoveBlockArea(const BlockArea& blockArea);

    /// A point some cells ahead of the unit, beside every block area if there is one within four tries.
    PointExpand FindForwardNearPoint(const InstanceLife& ins) const;
    /// `outp.y` is a block result; when the unit stands inside an area, `outp.x` is the angle that leads out.
    PointExpand& findNearCanWalkPos(const InstanceLife& ins, const PointExpand& nextPoint,
                                    const PointExpand& targetPoint, PointExpand& outp) const;
    /// True when the unit is inside the area or `nextPoint` is; `outp` then holds an angle (x) and the result (y).
    bool checkCircleBlock(const InstanceLife& ins, const BlockArea& area, const PointExpand& nextPoint,
                          PointExpand& outp) const;
    bool checkRectBlock(const InstanceLife& ins, const BlockArea& area, const PointExpand& nextPoint,
                        PointExpand& outp) const;

    /// Square hit boxes along the outline of a castle [x, y, z, width, height, length].
    std::vector<HitBox> cutCastleHit(std::string_view name, const Json& hitcfgs) const;
    void cutOneWay(int wayx, int wayz, int len, int startx, int starty, int startz, int hei, int guaijiaox,
                   int guaijiaoz, std::vector<HitBox>& outArr) const;

    BattleLogicalControler* controler;
    PathGridMap allGridInfo;
    int startGridX = 0, endGridX = 0, startGridZ = 0, endGridZ = 0;
    /// Lent to one search at a time.
    OrderedMap<int, PathGridData*> openDic, closeDic;

private:
    void setHeightUnder(const BlockArea& area, int height);

    std::vector<BlockArea> _blockAreaArr;
};

}  // namespace cb
