/*
 * Walks the configuration tables from a role's row through its skills, passives, actions, buffs,
 * areas and bullets, and collects the model names it meets in one list. getRolePreloadArr starts
 * the walk, and the gather methods call one another wherever one row names the next. The ids
 * already walked are recorded by kind and shared by all instances, while the list of models
 * belongs to the instance.
 */
#include "battle/world/BattleResControler.h"

#include "battle/core/BattleFunc.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/PassiveSkillTrigger.h"
#include "battle/skills/SkillActionTrigger.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"

namespace cb {
namespace {

Json rowOf(std::string_view table, const std::string& id) {
    return BattleFunc::instance().getCfgDatas(table, id);
}

/// That cell of each row, as text.
std::vector<std::string> columnOf(const Json& rows, int column = 0) {
    std::vector<std::string> cells;
    for (const Json row : rows) cells.push_back(row[column].asString());
    return cells;
}

}  // namespace

// Keyed by kind first, so that a skill and a buff with the same id do not hide each other.
OrderedMap<std::string, std::set<std::string>> BattleResControler::_hasCacheMapArr;

Json BattleResControler::getRoleCfgs(std::string_view dataId, const Json& /*data*/, int lifeType) const {
    const bool isCar = lifeType == BattleConst::LIFE_PLAYER || lifeType == BattleConst::LIFE_PLAYER_EXPAND;
    return BattleFunc::instance().getCfgDatas(isCar ? "Hero" : "Monster", dataId);
}

void BattleResControler::preloadBattleAssets(const Json& /*battleData*/) {
    _preloadArr.clear();
    ResourceManager& resources = ResourceManager::Instance();
    walkBackward(_preloadArr, [&](const Model& model) {
        const std::string bundle = resources.getFinalAbName(resources.GetModelABName(model.folder, model.name));
        if (resources.checkBundleHasLoaded(bundle)) {
            eraseFirst(_preloadArr, model);
        } else {
            LogsManager::echo("_预加载资源:" + bundle);
            resources.preLoadAssetBundle(bundle);
        }
    });
}

// The star is part of the recorded id: life type 2, id 101 and star 3 give the kind "role2" and
// the id "101_3", so another star of the same role is looked at again. A repeated role adds
// nothing and gets the list as it stands. The result refers to the member itself, so later calls
// change what the caller holds.
const std::vector<BattleResControler::Model>& BattleResControler::getRolePreloadArr(std::string_view dataId,
                                                                                    const Json& data, int lifeType) {
    if (checkHasPreload(fmt::format("role{}", lifeType), fmt::format("{}_{}", dataId, data.find("star").asString()))) {
        return _preloadArr;
    }
    BattleFunc& tables = BattleFunc::instance();
    const Json role = getRoleCfgs(dataId, data, lifeType);
    insterOneModel(role.find("spine").asString(), BattleConst::model_role);
    for (const std::string& id : columnOf(tables.getNormalSkills(role))) gatherSkill(id);
    if (role.has("energySkill")) gatherSkill(role.find("energySkill").asString());
    for (const std::string& id : columnOf(tables.getPassiveSkills(role))) gatherPassive(id);
    return _preloadArr;
}

// insert reports whether the id was new, hence the negation; asking is also recording, so ask just
// once per walk. An unknown kind gets its empty set from the index operator.
bool BattleResControler::checkHasPreload(std::string_view kind, const std::string& id) {
    return !_hasCacheMapArr[kind].insert(id).second;
}

// Compares names alone: a name already listed under one folder is not added again under another.
// Empty names, as from a missing cell, are dropped.
void BattleResControler::insterOneModel(const std::string& modelName, std::string_view folder) {
    const auto isSame = [&](const Model& model) { return model.name == modelName; };
    if (!modelName.empty() && std::ranges::none_of(_preloadArr, isSame)) {
        _preloadArr.push_back({modelName, std::string(folder)});
    }
}

// The id is recorded before the row is followed. Skills lead to actions, actions to buffs, and a
// buff may lead back to a skill, so recording it afterwards could recurse without end.
void BattleResControler::gatherSkill(const std::string& id) {
    if (checkHasPreload("skill", id)) return;
    const Json skill = rowOf("Skill", id);
    gatherEffects(skill.find("specialEffect"));
    for (const std::string& action : columnOf(skill.find("skillEffect"))) gatherAction(action);
}

void BattleResControler::gatherPassive(const std::string& id) {
    if (checkHasPreload("passive", id)) return;
    const Json passive = rowOf("PassiveSkill", id);
    const int type = passive.find("effectType").asInt();
    // For these two types the first cell of each parameter row is an action id; the parameters of
    // other types are not followed.
    if (type == PassiveSkillTrigger::passive_skillaction || type == PassiveSkillTrigger::passive_otherskillaction) {
        for (const std::string& action : columnOf(passive.find("effectParams"))) gatherAction(action);
    }
}

void BattleResControler::gatherAction(const std::string& id) {
    if (checkHasPreload("act", id)) return;
    const Json action = rowOf("SkillEffect", id);
    gatherEffects(action.find("effect"));
    // The action's type decides which table the first cell of its parameters points into. Other
    // types name nothing that is followed here.
    const int type = action.find("logicType").asInt();
    for (const std::string& target : columnOf(action.find("logicParams"))) {
        if (type == SkillActionTrigger::action_addbuff) gatherBuff(target);
        if (type == SkillActionTrigger::action_aoe) gatherArea(target);
        if (type == SkillActionTrigger::action_bullet) gatherBullet(target);
    }
}

void BattleResControler::gatherBuff(const std::string& id) {
    if (checkHasPreload("buff", id)) return;
    const Json buff = rowOf("Buff", id);
    gatherEffects(buff.find("buffEffect"));
    const int type = buff.find("logicType").asInt();
    for (const Json params : buff.find("logicParams")) {
        if (type == BuffTrigger::buff_logical_skillaction) gatherAction(params[0].asString());
        // The skill id stands in the second cell here, while the other two types keep their id in
        // the first.
        if (type == BuffTrigger::buff_logical_change_skill) gatherSkill(params[1].asString());
        if (type == BuffTrigger::buff_logical_biedong) gatherPassive(params[0].asString());
    }
}

// Keeps no record of its own: the models are checked for duplicates by name, and a loop through an
// area ends at the check in gatherAction. The entries of "skillEffect" are plain ids here, not
// rows with the id in a first cell.
void BattleResControler::gatherArea(const std::string& id) {
    const Json area = rowOf("AoeEffect", id);
    gatherEffects(area.find("specialEffect"));
    for (const Json action : area.find("skillEffect")) gatherAction(action.asString());
}

void BattleResControler::gatherBullet(const std::string& id) {
    insterOneModel(rowOf("Bullet", id).find("model").asString(), BattleConst::model_effect);
}

void BattleResControler::gatherEffects(const Json& rows) {
    for (const std::string& name : columnOf(rows)) insterOneModel(name, BattleConst::model_effect);
}

}  // namespace cb
