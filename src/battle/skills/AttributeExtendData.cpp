/*
 * Builds a unit's attributes in layers and reduces them to the final integers that the battle
 * reads. A build loads the unit's own table into the base layer, adds what its life type brings,
 * folds the base percents into the fixed values, fills the extra layer and then counts the finals.
 * After that a change goes into a layer through updateOneAttr, which recounts that one attribute
 * and tells the listener. The order matters: percents reach the base only before the fold, and a
 * final written directly lasts only until its next recount.
 */
#include "battle/skills/AttributeExtendData.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/core/RowReader.h"
#include "battle/skills/SkillRows.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/waves/RefreshControler.h"
#include "framework/config/GlobalParamsFunc.h"

namespace cb {

namespace {

// A float copy of the integer constant, so that dividing a percent by it keeps the fraction: 1500
// gives 0.15, not 0.
constexpr float ratioOne = BattleConst::ratioOne;

// The "type" of a monster's "BaseAttribute" row.
constexpr int tableRelativeToHero = 1;
constexpr int tableEndless = 2;

// Normal evolves are numbered in steps of ten for each level, which has three of them.
constexpr int firstEvolveId = 10001;
constexpr int evolveIdsPerLevel = 10;
constexpr int evolvesPerLevel = 3;
constexpr int maxEvolveCount = 10000;  ///< bounds the walk over a damaged save
constexpr int evolveNeedsEvolve = 1;   ///< the kind of "condition" that names the evolve before

// Sums in 64 bits and then cuts back to the int range, so huge bonuses stick at the limit instead
// of wrapping round to negative values.
void add(AttrValue& sum, AttrValue amount) {
    sum.fixed = saturate(int64_t{sum.fixed} + amount.fixed);
    sum.percent = saturate(int64_t{sum.percent} + amount.percent);
}

// False when there is no battle, so a sheet built outside one follows the ordinary rules.
bool isCarnival() {
    const BattleLogicalControler* battle = BattleSceneManager::controler;
    return battle && battle->gameMode == BattleConst::battle_game_mode_carnival;
}

bool checkIsListed(AttrId attrId) {
    if (BattleFunc::idToShowMap.contains(attrId)) return true;
    reportFault("AttributeList", attrId.text(), "no such attribute");
    return false;
}

}  // namespace

AttributeExtendData::AttributeExtendData(std::string_view id, const Json& roleData, int lifeType, const Json& userData,
                                         const Json& cfgData, const Json& globalAttrMap, bool outRecount) {
    resetData(id, roleData, lifeType, userData, cfgData, globalAttrMap, outRecount);
}

void AttributeExtendData::resetData(std::string_view newId, const Json& roleData, int newLifeType, const Json& userData,
                                    const Json& newCfgData, const Json& globalAttrMap, bool outRecount) {
    // Only the values are zeroed here, and the keys stay. The maps below are emptied instead,
    // because their getters give a missing key a default that is not always zero, such as a damage
    // factor of 1.
    for (AttrTable* layer : {&extraAttr, &tempOnceAttr, &baseAttr, &starAttr, &itemAttr, &addAttr}) {
        ResetDictionaryValue(*layer);
    }
    finalAttr.clear();
    skillCdMap.clear();
    skillDmgAddMap.clear();
    passiveSkillDmg.clear();
    extDmgAdd.clear();
    decreaseAttrMap.clear();

    // These are stored before updateData runs, because getAttrId and the steps after it read the
    // members, not the arguments.
    id = newId;
    _data = roleData;
    _userData = userData;
    cfgData = newCfgData;
    lifeType = newLifeType;
    hasDataChange = hasCountPassive = hasCountExtra = false;
    carnivalAttack = 0;
    // Back to 1 before the build, since only a special evolve sets it and a pooled sheet would
    // otherwise keep the last player's bonus.
    equipExpandAdd = 1;
    ++_build;
    updateData(roleData, globalAttrMap, outRecount);
}

void AttributeExtendData::ResetDictionaryValue(AttrTable& layer) {
    for (auto& [attrId, value] : layer) value = {};
}

void AttributeExtendData::updateData(const Json& roleData, const Json& globalAttrMap, bool outRecount) {
    _globalAttrMap = globalAttrMap;
    level = TableUtils::getIntAOrB({roleData.find("level").asInt(), 1});
    // Replaces the whole base layer, so it has to come before the steps below, which add to it.
    if (lifeType != BattleConst::LIFE_EMPTY) loadOwnTable();

    if (lifeType == BattleConst::LIFE_MONSTER || lifeType == BattleConst::LIFE_BOSS) {
        addMonsterTables(roleData);
    } else if (lifeType == BattleConst::LIFE_PLAYER) {
        const Json evolves = _userData.find("evolves");
        addPowerItems(_userData.find("items"));
        addNormalEvolves(evolves.find("evolveNormalSchedule"));
        // Special evolves go before equipment, because they may set equipExpandAdd, by which
        // addOneEqui scales its tables.
        addSpecialEvolves(evolves.find("evolveSpecialSchedule").asString());
        addEquipment();
    }
    // Passives write percents into the base layer, so they must be counted before the fold. The
    // extra layer comes after it and keeps its percents apart for countOneProp.
    countPassiveAttr();
    foldBasePercents();
    countExtraAttr(roleData);
    // With outRecount a sheet that was just reset has no final values until countAllAttr is
    // called.
    if (!outRecount) countAllAttr(true);
}

// The player's row follows from the level, so level must be set first. Other units offer their own
// attrId ahead of the configured attribute.
std::string AttributeExtendData::getAttrId() const {
    if (lifeType == BattleConst::LIFE_PLAYER) {
        return BattleFunc::instance().getCfgDatasByKey("PlayerLevel", std::to_string(level), "attribute").asString();
    }
    if (lifeType == BattleConst::LIFE_PLAYER_EXPAND) {
        const Json row = GlobalParamsFunc::instance().getGlobalCfgDatas("expandHeroAttrId");
        return TableUtils::getAOrB({row.find("num"), row.find("string")}).asString();
    }
    return TableUtils::getAOrB({_data.find("attrId"), cfgData.find("attribute")}).asString();
}

void AttributeExtendData::loadOwnTable() {
    baseAttr = BattleFunc::instance().getBattleBaseAttr(getAttrId(), level);
    if (lifeType == BattleConst::LIFE_PLAYER && isCarnival()) {
        // Replaces only the starting speed; evolves, equipment and passives can still add to it
        // later in the build.
        baseAttr[BattleConst::attr_speed].fixed = BattleFunc::carnivalLevelSpeed;
    }
}

// Meant for use before foldBasePercents: a percent added afterwards never reaches the final value,
// as countOneProp reads only the fixed part of the base.
void AttributeExtendData::countBaseAttr(const AttrTable& table) {
    for (const auto& [attrId, value] : table) add(baseAttr[attrId], value);
}

void AttributeExtendData::addMonsterTables(const Json& roleData) {
    BattleFunc& tables = BattleFunc::instance();
    const std::string tableId = cfgData.find("attribute").asString();
    switch (tables.getCfgDatas("BaseAttribute", tableId).find("type").asInt()) {
        case tableEndless: addEndlessTable(tableId); break;
        case tableRelativeToHero: addHeroRelativeTable(tableId); break;
        default: countBaseAttr(tables.getBattleBaseAttr(tableId, 0));
    }
    const std::string addId = roleData.find("attrAddId").asString();
    if (!addId.empty()) countBaseAttr(tables.getBattleBaseAttr(addId, 0));
}

void AttributeExtendData::addEndlessTable(std::string_view tableId) {
    BattleFunc& tables = BattleFunc::instance();
    const BattleLogicalControler* battle = BattleSceneManager::controler;
    int64_t steps = battle ? battle->refreshControler->currentWave - battle->refreshControler->oriTotalCount : 0;
    // Up to the last configured wave the monster's own table counts. Past it the shared endless
    // table is used instead, not on top.
    if (steps <= 0) return countBaseAttr(tables.getBattleBaseAttr(tableId, 0));

    // Monsters grow with every wave past the configured ones, bosses with every round of the endless waves.
    const bool isBoss = lifeType == BattleConst::LIFE_BOSS;
    // Whole rounds only: 7 waves past the configured ones with a group of 3 make 2 rounds. An
    // empty group counts as no rounds, which also avoids a division by zero.
    if (isBoss) steps = BattleFunc::endLessWaveGroup.empty() ? 0 : steps / std::ssize(BattleFunc::endLessWaveGroup);
    // With endLessRatio at 2, 7 steps give a growth of 15. A boss still in its first round has 0
    // steps and so a growth of 1, the plain endless table.
    const int64_t growth = saturate(steps * BattleFunc::endLessRatio + 1);
    const std::string& endlessId = isBoss ? BattleFunc::endLessValueBoss : BattleFunc::endLessValue;
    for (const auto& [attrId, value] : tables.getBattleBaseAttr(endlessId, 0)) {
        // Speed keeps its table value, or it would be multiplied as often as hp and attack are.
        const int64_t factor = attrId == BattleConst::attr_speed ? 1 : growth;
        // The growth was already cut to the int range, so these products fit into 64 bits before
        // they are cut in turn.
        add(baseAttr[attrId], {saturate(value.fixed * factor), saturate(value.percent * factor)});
    }
}

void AttributeExtendData::addHeroRelativeTable(std::string_view tableId) {
    const BattleLogicalControler* battle = BattleSceneManager::controler;
    if (!battle || !battle->mainHero) return reportFault("BaseAttribute", tableId, "there is no car to measure by");

    // Reads the car's folded base values, so the car's sheet must be built first. Its buffs and
    // item bonuses do not make monsters stronger.
    const AttributeExtendData& hero = *battle->mainHero->attrData;
    for (const auto& [attrId, value] : BattleFunc::instance().getBattleBaseAttr(tableId, 0)) {
        // Hp goes by the car's attack, so that a kill takes the same number of hits at any strength.
        const float measure =
            hero.getOneBaseAttr(attrId == BattleConst::attr_maxHp ? BattleConst::attr_attack : attrId);
        // The fixed column is a share in 1/10000 of the measure: 30000 for hp against a car attack
        // of 500 gives 1500 hp. The percent is passed on unscaled and folded later.
        add(baseAttr[attrId], {floorToInt(measure * value.fixed / ratioOne), value.percent});
    }
}

// The items are an object from item id to owned amount, and other item types are skipped. A row of
// [attribute, gain] with a gain of 20 and 3 items adds 60 to the item layer, which skips the base
// fold but is still enlarged by the percents in countOneProp.
void AttributeExtendData::addPowerItems(const Json& items) {
    for (int i = 0; i < items.size(); ++i) {
        const std::string itemId = items.keyAt(i);
        const Json item = BattleFunc::instance().getCfgDatas("Item", itemId);
        if (item.find("type").asInt() != BattleConst::item_type_power) continue;

        const RowReader gain = firstRow(intRowsOf(item, "params"), "Item", itemId);
        if (gain.has(2)) add(itemAttr[AttrId(gain[0])], {saturate(int64_t{items[i].asInt()} * gain[1]), 0});
    }
}

// Each full level grants its three evolves, and the level in progress grants the first num. Level
// 1 with num 2 gives 10001, 10002 and 10003, then 10011 and 10012. A num of 0 or less adds nothing
// for the last level.
void AttributeExtendData::addNormalEvolves(const Json& schedule) {
    const int fullLevels = std::clamp(schedule.find("level").asInt(), 0, maxEvolveCount);
    const int intoNextLevel = std::min(schedule.find("num").asInt(), maxEvolveCount);
    for (int i = 0; i <= fullLevels; ++i) {
        const int count = i < fullLevels ? evolvesPerLevel : intoNextLevel;
        for (int j = 0; j < count; ++j) {
            addOneEvolve(std::to_string(firstEvolveId + evolveIdsPerLevel * i + j), evolveNormal);
        }
    }
}

// The save names only the latest evolve, so the earlier ones are found by walking back through the
// first condition of each row. The walk stops at a row whose condition is of another kind, or at
// an id already added, so no evolve counts twice.
void AttributeExtendData::addSpecialEvolves(std::string evolveId) {
    StrArr1 added;
    while (!evolveId.empty()) {
        if (contains(added, evolveId)) return reportFault("Modify", evolveId, "its conditions form a cycle");
        added.push_back(evolveId);
        addOneEvolve(evolveId, evolveSpecial);

        const Json condition = BattleFunc::instance().getCfgDatas("Modify", evolveId).find("condition")[0];
        evolveId = condition[0].asInt() == evolveNeedsEvolve ? condition[1].asString() : "";
    }
}

void AttributeExtendData::addOneEvolve(std::string_view evolveId, int kind) {
    BattleFunc& tables = BattleFunc::instance();
    const Json evolve = tables.getCfgDatas("Modify", evolveId, true);
    // A row with attributes is done here, and its expandId is not looked at. A normal evolve
    // without attributes adds nothing.
    if (const Json gains = evolve.find("attribute"); !gains.empty()) {
        countBaseAttr(tables.turnPropArrToTable(gains));
    } else if (kind == evolveSpecial) {
        const Json modifier = tables.getCfgDatas("ModifySkill", evolve.find("expandId").asString());
        if (modifier.find("skill").asString() != BattleConst::evolve_equip_add_id) return;
        // Sets the factor rather than adding to it: a parameter of 2000 makes 1.2.
        equipExpandAdd = modifier.find("params")[0].asFloat() / ratioOne + 1;
    }
}

void AttributeExtendData::addEquipment() {
    const Json owned = _userData.find("equips");
    // equipInfos holds the keys of the pieces to count, and equips holds the pieces themselves.
    for (const Json& key : _userData.find("equipInfos")) addOneEqui(owned.find(key.asString()));
}

void AttributeExtendData::addOneEqui(const Json& equipInfo) {
    BattleFunc& tables = BattleFunc::instance();
    const std::string equipId = equipInfo.find("id").asString();
    const std::string quality = equipInfo.find("quality").asString();
    const std::string tableId = tables.getCfgDatasByMultyKey("Equip", equipId, quality, "attribute").asString();
    if (tableId.empty()) return reportFault("Equip", equipId, "has no attributes");
    countBaseAttr(tables.getBattleBaseAttr(tableId, equipInfo.find("level").asInt(), equipExpandAdd));
}

void AttributeExtendData::countPassiveAttr() {
    if (lifeType != BattleConst::LIFE_SOLDIER && lifeType != BattleConst::LIFE_PLAYER) return;
    const Json passiveIds = _userData.find("passiveSkills");
    // The flag lets a second call pass without effect; otherwise the passives would be added to
    // the base twice. resetData lowers it again.
    if (hasCountPassive || passiveIds.empty()) return;

    hasCountPassive = true;
    for (int i = 0; i < passiveIds.size(); ++i) addPassive(passiveIds[i].asString(), fmt::format("passiveSkill:{}", i));
}

void AttributeExtendData::addPassive(const std::string& passiveId, const std::string& logTag) {
    BattleFunc& tables = BattleFunc::instance();
    const Json passive = tables.getCfgDatas("PassiveSkill", passiveId);
    // Cells are text that may need the passive's parameters to become a number, so each value cell
    // goes through this.
    const auto resolve = [&](const std::string& value) {
        return tables.getSkillValueByParams(value, passiveId, 1, {}, logTag);
    };

    const int effectType = passive.find("effectType").asInt();
    if (effectType == BattleConst::passive_effect_attr) {
        for (const StrArr1& cells : textRowsOf(passive, "logicalParams")) {
            if (!RowReader(cells, "PassiveSkill", passiveId).has(3)) continue;
            const AttrId attrId(resolve(cells[0]));
            // Row of attribute, fixed and percent. No recount here: the base is not folded yet,
            // and the listener would be told of half-built values.
            updateOneAttr(attrId, {resolve(cells[1]), resolve(cells[2])}, baseAttr, true);
        }
    } else if (effectType == BattleConst::passive_effect_skillcd) {
        for (const StrArr1& cells : textRowsOf(passive, "effectParams")) {
            if (!RowReader(cells, "PassiveSkill", passiveId).has(2)) continue;
            // Stored as a factor in 1/10000, so a change of -2000 gives 8000. It stops at 0, as a
            // cooldown cannot be negative. A later row for the same skill replaces the earlier
            // one.
            skillCdMap[cells[0]] = std::max(0, saturate(int64_t{resolve(cells[1])} + BattleConst::ratioOne));
        }
    }
}

void AttributeExtendData::foldBasePercents() {
    // A fixed 1000 with a percent of 2000 becomes 1200. The percent stays in place, so a second
    // fold would apply it again; run this once for each build.
    for (auto& [attrId, value] : baseAttr) value.fixed = floorToInt((value.percent / ratioOne + 1) * value.fixed);
}

void AttributeExtendData::countExtraAttr(const Json& roleData) {
    // Only the player has this layer filled here, and the flag keeps a second call from doubling
    // it.
    if (lifeType != BattleConst::LIFE_PLAYER || hasCountExtra) return;
    hasCountExtra = true;
    for (const auto& [attrId, value] : starAttr) add(extraAttr[attrId], {0, value.percent});
    for (const Json& equipId : roleData.find("equips")) addEquipExtras(equipId.asString());
}

void AttributeExtendData::addEquipExtras(const std::string& equipId) {
    BattleFunc& tables = BattleFunc::instance();
    Json equip = tables.getCfgDatas("Equip", equipId);
    // No quality is given here, so of a table with a row for each quality the first one counts.
    if (equip[0].isObject()) equip = equip[0];
    // These go to the extra layer: their fixed part is added after the percents, and their
    // percents enlarge base and items in countOneProp.
    for (const auto& [attrId, value] : tables.turnPropArrToTable(equip.find("equipAttribute"))) {
        add(extraAttr[attrId], value);
    }

    const std::string suitId = equip.find("suitId").asString();
    if (suitId.empty()) return;
    for (const IntArr1& cells : intRowsOf(tables.getCfgDatas("EquipSuit", suitId), "equipSuit")) {
        // The attribute is in the first cell and its fixed and percent gains are in the third and
        // fourth; the second is not read.
        if (RowReader(cells, "EquipSuit", suitId).has(4)) add(extraAttr[AttrId(cells[0])], {cells[2], cells[3]});
    }
}

// Starts from a fresh table, so repeated calls do not pile up. The source needs its final values
// counted first, and the listener is not told.
void AttributeExtendData::countSummonedAttr(const AttributeExtendData& source) {
    baseAttr = BattleFunc::instance().getBattleBaseAttr(getAttrId(), level);
    for (auto& [attrId, value] : baseAttr) {
        // Here the percent is a share of the source's final value and not a bonus on the fixed
        // one: 5000 of an attack of 800, plus a fixed 50, gives 450. The base must not be folded
        // after this.
        value.fixed = floorToInt(value.percent / ratioOne * source.getOneAttr(attrId) + value.fixed);
    }
    countAllAttr(true);
}

void AttributeExtendData::updateOneAttr(AttrId attrId, AttrValue amount, AttrTable& layer, bool outRecount) {
    add(layer[attrId], amount);
    if (!outRecount) countOneProp(attrId, false);
}

void AttributeExtendData::changeOneTempAttr(AttrId attrId, AttrValue amount) {
    // Lets clearTempAttr return at once when no one-shot change was made.
    _hasTempAttrChange = true;
    updateOneAttr(attrId, amount, tempOnceAttr);
}

void AttributeExtendData::changeTempAttr(const Json& changes) {
    for (int i = 0; i < changes.size(); ++i) {
        changeOneTempAttr(AttrId(changes.keyAt(i)), {changes[i][0].asInt(), changes[i][1].asInt()});
    }
}

void AttributeExtendData::clearTempAttr() {
    // The flag falls before the walk, so a one-shot change that a listener makes meanwhile raises
    // it again.
    if (!std::exchange(_hasTempAttrChange, false)) return;
    for (size_t i = 0; i < tempOnceAttr.size(); ++i) {
        auto& [attrId, value] = tempOnceAttr.entryAt(i);
        // The value is zeroed before the recount, which would otherwise count it once more.
        // Attributes without a change are not recounted.
        if (std::exchange(value, {}) != AttrValue{}) countOneProp(attrId, false);
    }
}

void AttributeExtendData::countOneProp(AttrId attrId, bool isInit) {
    if (!checkIsListed(attrId)) return;

    const AttrValue extra = extraAttr.valueOr(attrId);
    const AttrValue once = tempOnceAttr.valueOr(attrId);
    const auto base = static_cast<float>(baseAttr.valueOr(attrId).fixed);
    const auto item = static_cast<float>(itemAttr.valueOr(attrId).fixed);
    const float added = static_cast<float>(extra.fixed) + static_cast<float>(once.fixed);
    const float factor = 1 + saturate(int64_t{extra.percent} + once.percent) / ratioOne;
    const bool takesPercents = BattleFunc::getPropStyle(attrId) == BattleConst::PROPSTYLE_NUM;

    // Base 1000, item 200, an extra of 50 and percents of 1500 and 500 give 50 + 1200 * 1.2 =
    // 1490. Attributes of another style ignore the percents and come to 1250.
    const int value = toInt(takesPercents ? added + (base + item) * factor : added + base + item);
    // The new value is stored before the listener is called, so one that reads the sheet sees it.
    // The call comes even when the value has not changed.
    const int before = std::exchange(finalAttr[attrId], value);
    if (!isInit) _propChangeCall(attrId, before, value);
}

void AttributeExtendData::countAllAttr(bool isInit) {
    const auto& listed = BattleFunc::instance().idToShowMap;
    for (size_t i = 0; i < listed.size(); ++i) countOneProp(listed.entryAt(i).first, isInit);
    hasDataChange = false;
}

void AttributeExtendData::setFinalAttr(AttrId attrId, int value) {
    finalAttr[attrId] = value;
}

void AttributeExtendData::ChangeRunAwayAtrr() {
    // Works on the final value alone: a second call makes it nine times the speed, the listener is
    // not told, and the next recount of speed undoes it.
    setFinalAttr(BattleConst::attr_speed, toInt(getOneAttr(BattleConst::attr_speed) * 3));
}

float AttributeExtendData::getOneAttr(AttrId attrId) const {
    if (const int* value = finalAttr.find(attrId)) return static_cast<float>(*value);
    // Only reports an unknown id. A listed one that has not been counted yet gives 0 without a
    // report.
    checkIsListed(attrId);
    return 0;
}

float AttributeExtendData::getOneBaseAttr(AttrId attrId) const {
    return static_cast<float>(baseAttr.valueOr(attrId).fixed);
}

float AttributeExtendData::amplifierFor(AttrId attrId, int addPassiveValue) const {
    // The one exception: a slot bonus and an attribute whose digits, run together, spell the amplifier's own id.
    if (addPassiveValue == 7 && attrId == BattleConst::attr_attack) return 1;
    // A bonus of 2500 gives 1.25, and none gives 1.
    return (getOneAttr(BattleConst::attr_final_passive_added) + ratioOne) / ratioOne;
}

int AttributeExtendData::getSkillCdAdded(std::string_view skillId) const {
    // A skill without an entry gets the full 10000, an unchanged cooldown.
    return skillCdMap.valueOr(skillId, BattleConst::ratioOne);
}

float AttributeExtendData::getSkillDmgAdd(int groupId) const {
    return skillDmgAddMap.valueOr(groupId, 1);
}

void AttributeExtendData::setSkillDmg(int groupId, float value) {
    // Gains add up rather than multiply: 0.2 and then 0.3 give 1.5. The old factor is read through
    // the getter, because operator[] would start a new group at 0 instead of 1.
    const float factor = getSkillDmgAdd(groupId) + value;
    skillDmgAddMap[groupId] = factor;
}

int AttributeExtendData::getPassiveSkillDmg(int slotIndex) const {
    return passiveSkillDmg.valueOr(slotIndex);
}

void AttributeExtendData::setPassiveSkillDmg(int slotIndex, int value) {
    passiveSkillDmg[slotIndex] = value;
}

void AttributeExtendData::setExtDmgAdd(std::span<const int> values) {
    extDmgAdd.insert(extDmgAdd.end(), values.begin(), values.end());
}

int AttributeExtendData::getExtDmgAdd(float hp, float maxHp) const {
    // Without a full curve, or with a maximum of 0 to divide by, there is no bonus.
    if (extDmgAdd.size() < 4 || maxHp == 0) return 0;
    const int lowRatio = extDmgAdd[0], lowBonus = extDmgAdd[1], highRatio = extDmgAdd[2], highBonus = extDmgAdd[3];
    const int ratio = ceilToInt(hp / maxHp * ratioOne);
    if (ratio < lowRatio) return 0;

    // With the curve [2000, 1000, 8000, 4000] a target at half hp has a ratio of 5000, lies
    // halfway along and takes a bonus of 2500. Equal ratios would divide by zero and so give the
    // low bonus. Past the high ratio the line runs on, as nothing caps it.
    const float along = highRatio == lowRatio ? 0 : static_cast<float>(ratio - lowRatio) / (highRatio - lowRatio);
    return ceilToInt(along * (highBonus - lowBonus) + lowBonus);
}

void AttributeExtendData::setDecreaseAttr(AttrId key) {
    // A counter never started reads as -1, so the first call stores 0.
    const int count = getOnlyReadDecreaseAttr(key) + 1;
    decreaseAttrMap[key] = count;
}

int AttributeExtendData::getDecreaseAttr(AttrId key) {
    // Returns the count before raising it, so getOnlyReadDecreaseAttr is one ahead of the number
    // returned last.
    return decreaseAttrMap[key]++;
}

int AttributeExtendData::getOnlyReadDecreaseAttr(AttrId key) const {
    return decreaseAttrMap.valueOr(key, -1);
}

int AttributeExtendData::calculatePower() {
    int64_t sum = 0;
    for (const auto& [attrId, finalValue] : finalAttr) {
        const bool isReplaced = attrId == BattleConst::attr_attack && isCarnival();
        const float value = isReplaced ? carnivalAttack : static_cast<float>(finalValue);
        // Each attribute is weighted in 1/10000 and rounded down by itself: 300 at a weight of
        // 5000 adds 150. One without a weight adds nothing.
        sum += floorToInt(value * BattleFunc::idToPowerMap.valueOr(attrId) / ratioOne);
    }
    return power = saturate(sum);
}

}  // namespace cb
