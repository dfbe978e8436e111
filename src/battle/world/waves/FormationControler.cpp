/*
 * Chooses where monsters spawn, in two steps: a way is taken from a shuffled cycle, and
 * getMonsterAppearPos turns it into a point around the centre for the map type. setData must run
 * first in each battle, once the map's half sizes are known, because it builds the cycle and the
 * ring from them and empties the ratio cache. The wave's appear scale and the monster's ratio then
 * stretch or shrink the distance.
 */
#include "battle/world/waves/FormationControler.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/Draws.h"
#include "battle/world/map/BattleMapControler.h"
#include "framework/services/LogsManager.h"
#include "view/wrappers/Base3DViewExpand.h"

namespace cb {
namespace {

constexpr int angleCount = 360;
constexpr int laneCount = 100;
/// How far inside the walls monsters appear.
constexpr float wallMargin = 3000;
constexpr float rectRingWidth = 1000;
constexpr float roadRingMinX = 32000;
/// The carnival's car drives on by itself, so its monsters are spread over a longer stretch of road.
constexpr float carnivalDepthSpread = 3;
constexpr int frontArcCycleFrames = 100;

}  // namespace

void FormationControler::setData(int mapType) {
    monsterToRefreshRatioMap.clear();
    blockType = mapType;
    appearScale = 1;
    initWays();
    initRing();
}

bool FormationControler::waysAreAngles() const {
    return blockType == BattleConst::blockMap_type_full || blockType == BattleConst::blockMap_type_rect;
}

void FormationControler::initWays() {
    std::vector<int> ways;
    if (waysAreAngles()) {
        for (int angle = 0; angle < angleCount; ++angle) ways.push_back(angle);
    } else if (blockType == BattleConst::blockMap_type_vertical) {
        // Both signs of each lane go in, which makes 200 ways, half ahead of the car and half
        // behind. Other road types leave the list empty, which is what hasWays reports.
        for (int lane = 1; lane <= laneCount; ++lane) ways.push_back(lane);
        for (int lane = 1; lane <= laneCount; ++lane) ways.push_back(-lane);
    }
    _initRandomWayList = RandomUtis::randomOneGroup(ways, BattleFunc::battleRandomIndex);
    _leftRandowmWayLst = _initRandomWayList;
}

void FormationControler::initRing() {
    const BattleMapControler& map = *controler->mapControler;
    if (blockType == BattleConst::blockMap_type_rect) {
        // Puts the ring just inside the walls: a half width of 25000 gives distances from 22000 to
        // 23000 along x.
        freshMinX = map.halfMapBlockWidth - wallMargin;
        freshMinZ = map.halfMapBlockHeight - wallMargin;
        freshXArea = freshZArea = rectRingWidth;
        return;
    }
    const bool isOpenField = blockType == BattleConst::blockMap_type_full;
    freshMinX = isOpenField ? BattleFunc::refreshMinXPos : roadRingMinX;
    freshXArea = isOpenField ? BattleFunc::refreshXArea : map.halfMapBlockWidth - roadRingMinX;
    freshMinZ = BattleFunc::refreshMinZPos;
    freshZArea = BattleFunc::refreshZArea;
}

void FormationControler::setTempAppearScaleByWaveCfg(const Json& waveCfg) {
    const Json appear = waveCfg.find("appear");
    // The column counts in parts of ratioOne. A wave without it goes back to 1, so no scale
    // carries over from the wave before.
    appearScale = appear.isNull() ? 1 : appear.asFloat() / BattleConst::ratioOne;
}

int FormationControler::getOneAngle() {
    // The refill repeats the same shuffled order. It cannot help where the map has no ways, so
    // callers need hasWays to be true.
    if (_leftRandowmWayLst.empty()) _leftRandowmWayLst = _initRandomWayList;
    return TableUtils::arrayPop(_leftRandowmWayLst);
}

int FormationControler::getOneRandomAng(bool isOutWay) {
    const int way = getOneAngle();
    if (!isOutWay || controler->updateCount % frontArcCycleFrames >= BattleFunc::battleCarFrontRefreshRatio) return way;

    const float facing = controler->mainHero->currentLookAng;  // minus the heading
    if (blockType != BattleConst::blockMap_type_full) return facing >= 0 ? -std::abs(way) : std::abs(way);
    // Maps the way from 0..359 to -1..1 and spreads it around the heading. With an area of 60, way
    // 270 and facing -90 (heading 90), side is 0.5 and the result is 30 + 90 = 120. It is not
    // wrapped into 0..359.
    const float side = static_cast<float>(way) / 180 - 1;
    return roundToInt(side * static_cast<float>(BattleFunc::battleCarFrontRefreshArea) - facing);
}

int FormationControler::getOneAngByWay(int /*way*/) {
    if (waysAreAngles()) drawIndex(angleCount);
    return getOneAngle();
}

void FormationControler::useOneAngle(int ang) {
    eraseFirst(_leftRandowmWayLst, ang);
    if (_leftRandowmWayLst.empty()) _leftRandowmWayLst = _initRandomWayList;
}

Vec2 FormationControler::getTempCenterPos() const {
    const PointExpand& car = controler->mainHero->pos;
    switch (blockType) {
        case BattleConst::blockMap_type_full: return {car.x, car.z};
        case BattleConst::blockMap_type_vertical: return {0, car.z};
        default: return {};
    }
}

Vec2 FormationControler::getMonsterAppearPos(int way, const std::string& monsterId, bool isBoss) {
    const BattleTicket battle = controler->ticket();
    const float ratio = getMonestAppearRatio(monsterId);
    if (battle.ended()) return {};
    const BattleMapControler& map = *controler->mapControler;
    // A boss appears in the middle of its arena, whatever its way, ratio or scale.
    if (isBoss && map.bossMapBlock) return Vec2(map.bossMapBlock->localPosition()) * unitsPerWorldUnit;

    const Vec2 center = getTempCenterPos();
    const float draw = RandomUtis::getOneRandom(BattleFunc::battleRandomIndex);
    if (waysAreAngles()) {
        const float angle = static_cast<float>(way) * pi / 180;
        const Vec2 onRing{BattleFunc::GetMathCos(angle) * (freshMinX + draw * freshXArea),
                          BattleFunc::GetMathSin(angle) * (freshMinZ + draw * freshZArea)};
        return ratio * (onRing * appearScale) + center;
    }

    const float spread = controler->gameMode == BattleConst::battle_game_mode_carnival ? carnivalDepthSpread : 1;
    const float distance = freshMinZ + spread * draw * freshZArea;
    // Lanes count from the middle of the road: way 75 is 25 lanes off, and at a map width of 50000
    // that is 47000 * 25 / 100 = 11750. Way -75 has the same x but lies behind the car.
    const int lanesFromMiddle = std::abs(way) - laneCount / 2;
    return center + Vec2((map.mapBlockWidth - wallMargin) * static_cast<float>(lanesFromMiddle) / laneCount,
                         ratio * ((way > 0 ? distance : -distance) * appearScale));
}

float FormationControler::getMonestAppearRatio(const std::string& monsterId) {
    if (const float* known = monsterToRefreshRatioMap.find(monsterId)) return *known;

    const int attackType = BattleFunc::instance().getCfgDatas("Monster", monsterId).find("attackType").asInt();
    if (attackType == 0) LogsManager::errorTag("attackTypeError", "对象没有配置attackType" + monsterId);
    const std::vector<float>& ratios = BattleFunc::battleMonsterRefreshList;
    // Attack types count from 1, so type 2 reads element 1. Types below 1 use the first ratio and
    // types past the end the last. The result is cached either way, so a wrong type is logged once
    // per battle and monster.
    const float ratio = ratios.empty() ? 1 : ratios[std::clamp(attackType, 1, static_cast<int>(ratios.size())) - 1];
    monsterToRefreshRatioMap[monsterId] = ratio;
    LogsManager::echo("refreshMonster" + formatNumber(ratio));
    return ratio;
}

}  // namespace cb
