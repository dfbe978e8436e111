#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"

namespace cb {

class BattleLogicalControler;

/// Where monsters appear. A "way" is an angle in degrees on open and rectangular maps, and a lane on vertical ones:
/// 1 to 100 across the road, negative behind the car. Points are (x, z) in battle units.
class FormationControler : public Object {
public:
    explicit FormationControler(BattleLogicalControler* controler) : controler(controler) {}

    void setData(int mapType);
    void setTempAppearScaleByWaveCfg(const Json& waveCfg);

    /// A horizontal map has none, and so spawns nothing.
    bool hasWays() const { return !_initRandomWayList.empty(); }
    /// The next way of a cycle that is shuffled once a battle.
    int getOneAngle();
    /// The next way; for a stray (`isOutWay`), at times turned so that it comes back ahead of the car.
    int getOneRandomAng(bool isOutWay);
    int getOneAngleByWay(int) const { return 0; }
    int getOneAngByWay(int way);
    /// Takes `ang` out of the current cycle.
    void useOneAngle(int ang);

    /// The centre of the spawn ring.
    Vec2 getTempCenterPos() const;
    Vec2 getMonsterAppearPos(int way, const std::string& monsterId, bool isBoss);
    float getMonestAppearRatio(const std::string& monsterId);

    BattleLogicalControler* controler;
    int blockType = 0;
    /// The spawn ring: along each axis, distance = min + draw * area.
    float freshMinX = 0, freshXArea = 0, freshMinZ = 0, freshZArea = 0;
    float appearScale = 1;
    OrderedMap<std::string, float> monsterToRefreshRatioMap;

private:
    void initWays();
    void initRing();
    bool waysAreAngles() const;

    std::vector<int> _initRandomWayList;
    std::vector<int> _leftRandowmWayLst;  ///< drawn from its end
};

}  // namespace cb
