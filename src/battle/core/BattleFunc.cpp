/*
 * Looks up rows of the battle's config tables, turns them into values ready for use, and does the
 * battle's small geometry and unit conversions. One instance, made on first use, keeps what it has
 * parsed (targets, car slots, boss flags, attributes by level), so that asking again needs no
 * table read. The angle helpers are static and share two lookup tables that InitMathTrigonometric
 * has to fill before the first turn. Attribute rows pass through turnPropArrToTable, which sums
 * repeated ids; level growth and the caller's factor are applied to its result. A bad skill key
 * counts as 0 and a bad attribute row is left out, both with a log line.
 */
#include "battle/core/BattleFunc.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/core/BattleLogsManager.h"
#include "battle/presentation/BattleBoneInfoTool.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BtChooseTartgetCfg.h"
#include "framework/config/ConfigManager.h"

namespace cb {

namespace {

constexpr int fullTurn = 360;
/// By whole degree, from -359 to 359.
using DegreeTable = std::array<float, 2 * fullTurn - 1>;

std::unique_ptr<BattleFunc> _instance;
// Zero until InitMathTrigonometric has run: a rotation done before that would collapse every
// vector to (0, 0).
DegreeTable mathCosDics, mathSinDics;

// The remainder keeps the sign of the angle, so it lies from -359 to 359, and adding 359 moves it
// to 0 to 718, the exact bounds of a DegreeTable. -90 degrees gives index 269, and 450 degrees
// gives 90 + 359 = 449.
int degreeIndex(float rad) {
    return roundToInt(BattleFunc::radtoAngle * rad) % fullTurn + fullTurn - 1;
}

// Turning (1, 0) by 90 degrees gives (0, 1) with towardsZ and (0, -1) without, as a negated sine
// is a turn the other way. The inputs come by value, so `out` may be the very point they were read
// from.
PointExpand& rotate(float nx, float nz, float cos, float sin, bool towardsZ, PointExpand& out) {
    if (!towardsZ) sin = -sin;
    out.x = cos * nx - sin * nz;
    out.z = cos * nz + sin * nx;
    return out;
}

// A lookup can come back as null or as the one shared empty table. The second is told by identity,
// so a real row that happens to be empty still counts as present.
bool isMissingRow(const Json& row) {
    return row.isNull() || row.isSameNode(ConfigManager::emptyTable);
}

/// [attribute id, fixed, percent] from an array or from a text with commas.
Json attributeCells(const Json& entry) {
    if (!entry.isString()) return entry;
    Json cells = Json::array();
    for (std::string& piece : split(entry.asString(), ",")) cells.push(std::move(piece));
    return cells;
}

// Cells split from a text are still strings here, so a string that parses as a number has to pass
// as well as a real number.
bool isNumeric(const Json& cell) {
    return cell.isNumber() || parseDouble(cell.asString());
}

Json skillRow(const Json& id, const Json& level) {
    return Json::array({id, level});
}

}  // namespace

BattleFunc& BattleFunc::instance() {
    if (!_instance) {
        // Stored before initGlobalParams runs, which clears the boss flags through this pointer; a
        // nested call to instance() would also find it instead of making a second one.
        _instance = create<BattleFunc>();
        initGlobalParams();
    }
    return *_instance;
}

void BattleFunc::initGlobalParams() {
    // Only the boss flags are dropped here. The other caches last as long as the instance, so
    // changed rows of those tables show up only after onGameDestory.
    if (_instance) _instance->_monsBossMap.clear();
    readTuning();
}

// All caches go with the instance, and the next instance() starts empty and reads the tuning
// again. A reference kept from an earlier instance() dangles after this.
void BattleFunc::onGameDestory() {
    _instance = nullptr;
    BattleRoleView::cacheAnimDic.clear();
}

BattleFunc::BattleFunc() = default;
BattleFunc::~BattleFunc() = default;

void BattleFunc::initCfgInstanceMap() {
    cfgInstanceMap["Drop"].clear();
}

// Rows

std::shared_ptr<BtChooseTartgetCfg> BattleFunc::getBtTargetCfg(std::string_view targetId) {
    if (targetId.empty()) {
        LogsManager::errorTag("getBtTargetCfgError", "传入空targetId");
        return nullptr;
    }
    // The cached object itself is handed out, not a copy, so a change made by one holder is seen
    // by all later callers with the same id.
    if (const auto* cached = _targetCfgs.find(targetId)) return *cached;

    const Json row = getCfgDatas("Target", targetId);
    auto target = std::make_shared<BtChooseTartgetCfg>();
    target->id = row.find("id").asString();
    target->targetRange = row.find("targetRange").asInt();
    target->rangeParams = TableUtils::turnJsonArrToIntArr2(row.find("rangeParams"));
    target->targetGroup = row.find("targetGroup").asInt();
    target->targetType = TableUtils::turnJsonArrToIntArr2(row.find("targetType"));
    target->targetChoose = TableUtils::turnJsonArrToIntArr2(row.find("targetChoose"));
    target->targetNumber = row.find("targetNumber").asInt();
    target->hitLevel = row.find("hitLevel").asInt();
    return _targetCfgs[targetId] = target;
}

std::shared_ptr<const BattleSlotInfoData> BattleFunc::getCarSlotInfo(std::string_view infoId) {
    if (const auto* cached = slotInfoMap.find(infoId)) return *cached;

    const Json row = getCfgDatas("CarSlotCfg", infoId);
    // The miss is cached too: the next call finds a stored null and returns it without going back
    // to the table.
    if (isMissingRow(row)) return slotInfoMap[infoId] = nullptr;
    auto slot = std::make_shared<BattleSlotInfoData>();
    slot->type = row.find("type").asInt();
    slot->slotNames = TableUtils::turnJsonArrToStrArr1(row.find("group"));
    // Left unset when the row has no parent, which readers can tell apart from a parent whose text
    // is empty.
    if (const Json parent = row.find("parent"); !parent.isNull()) slot->parent = parent.asString();
    return slotInfoMap[infoId] = slot;
}

Json BattleFunc::getEffectParam(std::string_view effectParamId) {
    return getCfgDatas("EffectParams", effectParamId);
}

Json BattleFunc::getHeroById(std::string_view id) {
    return getCfgDatas("Hero", id);
}

// The level has no influence at present, because getRoleInfoData ignores it: a hero costs the same
// at each level.
int BattleFunc::getHeroCostEnergy(std::string_view id, int level) {
    return getRoleInfoData(id, level).find("battleEnergy").asInt();
}

// The flag is kept until initGlobalParams clears the map, so a monster's row is consulted once
// between two such calls.
bool BattleFunc::isMonsterBoss(std::string_view monsterId) {
    if (const bool* cached = _monsBossMap.find(monsterId)) return *cached;
    const bool isBoss = getCfgDatasByKey("Monster", monsterId, "type").asInt() == BattleConst::LIFE_BOSS;
    return _monsBossMap[monsterId] = isBoss;
}

// Skills

Json BattleFunc::getNormalSkills(const Json& cfgData, const Json& /*heroStarCfgData*/) {
    return cfgData.find("skill").asArray();
}

Json BattleFunc::getPassiveSkills(const Json& cfgData) {
    return cfgData.find("passiveSkill").asArray();
}

// Gives at most one row. The skill starts at level "1", and a star row with the same id replaces
// it: energy skill 5001 with star rows [[5001, 3]] gives [["5001", 3]]. When several star rows
// match, the last one counts.
Json BattleFunc::getEnergySkills(const Json& cfgData, const Json& heroStarCfgData) {
    const Json energySkill = cfgData.find("energySkill");
    if (energySkill.isNull()) return Json::array();

    Json row = skillRow(energySkill.asInt(), "1");
    for (const Json starRow : heroStarCfgData.find("skill")) {
        if (starRow[0].asString() == energySkill.asString()) row = skillRow(starRow[0].asString(), starRow[1]);
    }
    return Json::array({row});
}

// Plain ids become [id, "1"] and entries that are already arrays stay as they are. A star row then
// takes the place of the plain entry with its id, or goes to the end: [11, [12, 2]] with star rows
// [[11, 3], [13, 1]] gives [[11, 3], [12, 2], [13, 1]].
Json BattleFunc::getNormalSingleSkill(const Json& cfgData, const Json& heroStarCfgData) {
    Json rows = Json::array();
    OrderedMap<std::string, int> placeOfPlainId;
    for (const Json entry : cfgData.find("singledSkill")) {
        // The place is noted before the push, while the size is still the index the new row will
        // get. Array entries get no place, so a star row with their id is appended instead of
        // replacing them.
        if (!entry.isArray()) placeOfPlainId[entry.asString()] = rows.size();
        rows.push(entry.isArray() ? entry : skillRow(entry, "1"));
    }

    const std::string energySkillId = cfgData.find("energySkill").asString();
    for (const Json starRow : heroStarCfgData.find("skill")) {
        const std::string id = starRow[0].asString();
        // The star row of the energy skill is left out, since getEnergySkills already uses it and
        // the skill would otherwise be listed twice.
        if (id != energySkillId) rows.setAt(placeOfPlainId.valueOr(id, rows.size()), starRow);
    }
    return rows;
}

int BattleFunc::getSkillValueByParams(std::string_view key, std::string_view skillId, int level,
                                      const Json& skillParams, std::string_view tag) {
    const auto reportBadKey = [&](std::string_view onceTag) {
        // Has to be set before the error is logged. It joins the kind of error with the skill id,
        // so two skills with the same mistake carry different tags.
        LogsManager::tempCullTag = fmt::format("{}{}", onceTag, skillId);
        LogsManager::errorTag("SkillCfgsError", "参数配置错误,skillId:", skillId, "skilllv:", level, "key:", key, tag);
        return 0;
    };

    // A key without an underscore is the value itself: "150" gives 150 with no table read, and is
    // therefore valid even when skillId is empty.
    const size_t separator = key.find('_');
    if (separator == std::string_view::npos) {
        const std::optional<int> literal = parseInt(key);
        return literal ? *literal : reportBadKey("SkillCfgsError3");
    }
    if (skillId.empty()) {
        LogsManager::tempCullTag = "getSkillValueByParams";
        LogsManager::errorTag("getSkillValueByParams",
                              fmt::format("读取技能升级配表的属性没有配skillId,请检查系统对应关联的numId,key:{}", key));
        return 0;
    }

    const Json params = skillParams.isNull()
                            ? getCfgDatasByMultyKey("SkillUpdate", skillId, std::to_string(level), "params", true)
                            : skillParams;
    // Key parts count from 1 and the arrays from 0: "2_3" reads params[1][2]. A part that is not a
    // number becomes 0 and so index -1, which is no place in an array.
    const Json row = params[parseInt(key.substr(0, separator)).value_or(0) - 1];
    if (row.isNull()) return reportBadKey("SkillCfgsError");
    const Json cell = row[parseInt(key.substr(separator + 1)).value_or(0) - 1];
    return cell.isNull() ? reportBadKey("SkillCfgsError2") : cell.asInt();
}

// Attributes

void BattleFunc::turnPropArrToTable(const Json& propArr, AttrTable& outTable) {
    if (propArr.isNull()) LogsManager::errorTag("properror", "没有传入属性数据");
    for (const Json entry : propArr) {
        const Json cells = attributeCells(entry);
        const AttrId id = AttrId::fromJson(cells[0]);
        if (!id || !isNumeric(cells[1]) || !isNumeric(cells[2])) {
            LogsManager::errorTag("properror", "expected an attribute id, a fixed value and a percentage", entry);
            // One malformed row costs only itself; the rows after it still count.
            continue;
        }
        AttrValue& sum = outTable[id];
        // The sum is made in 64 bits and then limited, so that large values stop at the end of the
        // int range instead of overflowing.
        sum.fixed = saturate(int64_t{sum.fixed} + cells[1].asInt());
        sum.percent = saturate(int64_t{sum.percent} + cells[2].asInt());
    }
}

AttrTable BattleFunc::turnPropArrToTable(const Json& propArr) {
    AttrTable table;
    turnPropArrToTable(propArr, table);
    return table;
}

const AttrTable& BattleFunc::getBattleBaseAttr(std::string_view attrId, int level, float expandAdd) {
    // The table is finished before its level is entered in the cache, so a level that is present
    // there is always complete.
    if (!_cacheBaseAttrMap[attrId].contains(level)) {
        AttrTable built = buildBaseAttr(attrId, level);
        _cacheBaseAttrMap[attrId][level] = std::move(built);
    }
    // The factor is applied to a copy, so the cached table stays unscaled and a second call does
    // not multiply twice. That one copy is shared by all calls, which is why the returned
    // reference is good only until the next one.
    tempAttrDic = _cacheBaseAttrMap[attrId][level];
    for (auto& [id, value] : tempAttrDic) {
        // Rounds down, also below zero: 15 times 1.5 gives 22, and -15 times 1.5 gives -23.
        value.fixed = floorToInt(static_cast<float>(value.fixed) * expandAdd);
        value.percent = floorToInt(static_cast<float>(value.percent) * expandAdd);
    }
    return tempAttrDic;
}

// Level 1 is the plain base row, and each further level adds the growth once: base 100 with growth
// 20 is 180 at level 5. Growth for an attribute that the base row lacks has no effect, as the loop
// walks the base table.
AttrTable BattleFunc::buildBaseAttr(std::string_view attrId, int level) {
    AttrTable table = turnPropArrToTable(getCfgDatasByKey("BaseAttribute", attrId, "baseAttribute"));
    if (level < 2) return table;

    const AttrTable perLevel = turnPropArrToTable(getCfgDatasByKey("BaseAttribute", attrId, "attributeAdd"));
    for (auto& [id, value] : table) {
        const AttrValue growth = perLevel.valueOr(id);
        value.fixed = saturate(value.fixed + int64_t{level - 1} * growth.fixed);
        value.percent = saturate(value.percent + int64_t{level - 1} * growth.percent);
    }
    return table;
}

AttrTable BattleFunc::getBattleStarAttr(std::string_view heroId, int heroStar) {
    return turnPropArrToTable(getCfgDatasByMultyKey("HeroStar", heroId, std::to_string(heroStar), "attr"));
}

std::string BattleFunc::getHeroAttrToTs(const OptionalText& attrIdStr, const std::string& heroInfoStr,
                                        const std::string& userDataStr) {
    const Json values = Json::object();
    // Returns the text of an empty object before either JSON text is parsed.
    if (!attrIdStr || attrIdStr->empty()) return values.dump();

    const Json heroInfo = TableUtils::jsonStrToObj(heroInfoStr);
    const Json userData = TableUtils::jsonStrToObj(userDataStr);
    const std::string id = heroInfo.find("id").asString();
    const Json row = getHeroById(id);
    // Taken out while in use: a log line on the way may make a script ask again.
    std::shared_ptr<AttributeExtendData> sheet = std::exchange(_cacheAttrData, nullptr);
    if (sheet) {
        // One sheet serves call after call and is refilled here. A nested call finds the member
        // null and builds its own, so it cannot overwrite the sheet that this call is still
        // reading.
        sheet->resetData(id, heroInfo, BattleConst::LIFE_PLAYER, userData, row, {});
    } else {
        sheet = std::make_shared<AttributeExtendData>(id, heroInfo, BattleConst::LIFE_PLAYER, userData, row, Json());
    }
    _cacheAttrData = sheet;

    const std::vector<std::string> wanted = split(*attrIdStr, ",");
    // The result follows the order of finalAttr, not that of the request, and a requested id that
    // the hero lacks is simply absent.
    for (const auto& [attrId, value] : sheet->finalAttr) {
        if (contains(wanted, attrId.text())) values.set(attrId.text(), value);
    }
    return values.dump();
}

// Castles

Json BattleFunc::getCastleHitedArr(std::string_view id, int level) {
    Json hitBoxes;
    int bestLevel = 0;
    const Json levels = getCfgDatas("Castle", id, true);
    for (int i = 0; i < levels.size(); ++i) {
        const int rowLevel = parseInt(levels.keyAt(i)).value_or(0);
        if (rowLevel <= bestLevel || rowLevel > level || levels[i].find("castleHit").isNull()) continue;
        bestLevel = rowLevel;
        hitBoxes = levels[i].find("castleHit");
    }
    return hitBoxes.asArray();
}

int BattleFunc::getCastleUnlockLocationNum(std::string_view castleId, int castleLevel, int roleType,
                                           int roleAttackType) {
    constexpr int mostLocations = 999;
    const Json locations =
        getCfgDatas(roleType == BattleConst::FORCE_HERO ? "HeroLocation" : "SoldierLocation", castleId, true);
    int unlocked = 0;
    for (; unlocked < mostLocations; ++unlocked) {
        const Json next = locations.find(fmt::format("{}_{}", roleAttackType, unlocked + 1));
        // Counting stops at the first location that is absent or still locked. With attack type 2
        // it tries "2_1", "2_2" and so on; if "2_3" is locked the answer is 2, even when "2_4"
        // would be open by its own level.
        if (next.isNull() || next.find("unlockLevel").asInt() > castleLevel) break;
    }
    return unlocked;
}

Json BattleFunc::getCastleHitedPos(std::string_view castileId, std::string_view name) {
    return localPosition.find(castileId).find("locationHitPos").find(name).asArray();
}

// Angles

void BattleFunc::InitMathTrigonometric() {
    for (int index = 0; index < std::ssize(mathCosDics); ++index) {
        const float rad = static_cast<float>(index - (fullTurn - 1)) * angletoRad;
        mathCosDics[index] = std::cos(rad);
        mathSinDics[index] = std::sin(rad);
    }
}

// Answers for the nearest whole degree: 30.4 degrees gives the cosine of 30.
float BattleFunc::GetMathCos(float rad) {
    return mathCosDics[degreeIndex(rad)];
}

float BattleFunc::GetMathSin(float rad) {
    return mathSinDics[degreeIndex(rad)];
}

PointExpand BattleFunc::ratoteFormulationXZ(float nx, float nz, float ang, bool boo) {
    PointExpand turned;
    return ratoteFormulationXZ(nx, nz, ang, boo, turned);
}

// Looks the index up once for both tables, and leaves outValue.y as it was.
PointExpand& BattleFunc::ratoteFormulationXZ(float nx, float nz, float ang, bool boo, PointExpand& outValue) {
    const int degree = degreeIndex(ang);
    return rotate(nx, nz, mathCosDics[degree], mathSinDics[degree], boo, outValue);
}

PointExpand& BattleFunc::rotateByRadIndex(float nx, float nz, int radIndex, bool boo, PointExpand& outp) {
    const RotationDataDefine* way = getAngleInfoByIndex(radIndex);
    // A bad index leaves outp untouched, so the caller then sees whatever the point held before.
    return way ? rotate(nx, nz, way->cos, way->sin, boo, outp) : outp;
}

// Does no turning: the vector is copied as it is, and `boo` has no effect.
PointExpand& BattleFunc::ratoteFormulation(float nx, float nz, bool /*boo*/, PointExpand& outp) {
    outp.x = nx;
    outp.z = nz;
    return outp;
}

const RotationDataDefine* BattleFunc::getAngleInfoByIndex(int index) {
    const RotationDataDefine* way = elementAt(rotationIndexMap, index);
    if (!way) LogsManager::echo("传入的角度序号错误:", index);
    return way;
}

// Only one full turn is added or taken away, so the angle should lie from -2 pi to below 4 pi.
int BattleFunc::getRadToIndex(float rad) {
    if (rad < 0) {
        rad += twopi;
    } else if (rad >= twopi) {
        rad -= twopi;
    }
    // Adding a half before rounding down picks the nearest direction. With 45 degrees per way, 100
    // degrees gives 2.72 and so 2, while 350 degrees gives 8.28 and so 8, which is past the last
    // way and wraps to 0 below.
    const int index = floorToInt(rad / perWayRad + 0.5f);
    return index >= 0 && index < wayNums ? index : 0;
}

// Conversions

int BattleFunc::turnMinisecondToframe(float minisecond) {
    return roundToInt(miniSecondToFrame * minisecond);
}

float BattleFunc::turnSpeedToFrame(float secondSpeed) {
    return secondSpeed / battleLogicalFrame;
}

// Divided twice because an acceleration is per second squared. At 30 frames a second, 1800 would
// become 2; the result is whole, so small accelerations can round to 0.
int BattleFunc::turnAddSpeedToFrame(float secondAddSpeed) {
    return roundToInt(secondAddSpeed / battleLogicalFrame / battleLogicalFrame);
}

float BattleFunc::getShadeScale(float instanceWid) {
    constexpr float smallest = 0.3f;
    // The shadow shrinks with a narrow unit but never grows: half the default width gives 0.5, a
    // tenth gives 0.3, and double the width still gives 1.
    return std::clamp(instanceWid / defaultShadeWidth, smallest, 1.0f);
}

float BattleFunc::getZorderOffset(int layer) {
    if (layer == 1) return BattleConst::zorder_fronteffect_add;
    return layer == -1 ? BattleConst::zorder_bgeffect_add : 0;
}

PointExpand& BattleFunc::getTruePosByGrid(Cell gridPos, PointExpand& tempPos) {
    // Whole-number arithmetic. With a width of 80, cell 1 is centred at 40 and cell 2 at 120; with
    // an odd width the half is rounded down. The y of the point is not touched.
    const Cell centre = {gridPos[0] * gridWidth - gridWidth / 2, gridPos[1] * gridHeight - gridHeight / 2};
    tempPos.x = static_cast<float>(centre[0]);
    tempPos.z = static_cast<float>(centre[1]);
    return tempPos;
}

BattleFunc::Cell BattleFunc::getGridPosByOrthoPos(const PointExpand& orthoPos) {
    return getGridPosByOrthoPosXZ(orthoPos.x, orthoPos.z);
}

BattleFunc::Cell BattleFunc::getGridPosByOrthoPosXZ(float x, float z) {
    // The inverse of getTruePosByGrid. Rounding up makes the cells count from 1 and gives a border
    // to the lower cell: with a width of 80, both 40 and 80 are in cell 1 and 81 is in cell 2.
    return {ceilToInt(x / gridWidth), ceilToInt(z / gridHeight)};
}

int BattleFunc::getKeyByPos(int x, int y) {
    return TableUtils::getKeyByPos(x, y);
}

BattleFunc::Cell BattleFunc::getPosByKey(int key) {
    return TableUtils::getPosByKey(key);
}

Vec3 BattleFunc::getOfflineBoneCfg(std::string_view boneName, std::string_view roleName, Quat angle, float scaleValue,
                                   std::string_view actionName, int delay, int index) {
    // Has to come out as at least 1, since `delay` is divided by it: the logic rate may not be
    // below the recorded one.
    constexpr int logicFramesPerRecordedFrame = battleLogicalFrame / spineAniFrame;
    // The first bone of a kind has the bare name, so 0 and 1 both mean that one, and 2 looks for
    // "name_2".
    const std::string bone = index >= 2 ? fmt::format("{}_{}", boneName, index) : std::string(boneName);
    // The division drops the remainder, so neighbouring logic frames share a recorded one: at two
    // logic frames per recorded frame, delays 4 and 5 both read frame 2.
    const Vec3 local =
        BattleBoneInfoTool::getLocalBonePos(roleName, bone, index, actionName, delay / logicFramesPerRecordedFrame);
    // The bone is turned by the unit's own angle first and by the default tilt after that;
    // swapping the two gives another point. No unit position is added, so the result is an offset
    // from the unit.
    return fromEuler(RoleDefaultRotate) * angle * local * scaleValue;
}

}  // namespace cb
