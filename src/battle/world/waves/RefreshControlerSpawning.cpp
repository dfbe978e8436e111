/*
 * Starts waves and keeps them filled. spawnWave creates the elites, then stores a rule for each
 * formation entry in currentRuleDics and spawns it, and createMonster shows a monster at once or
 * after a delay. Dead and stray monsters collect in two tables keyed by wave and rule id until
 * checkCreateMons moves the strays, refills the dead and renews an escort wave, in that order.
 * Refills look up the stored rules, so a rule must be stored before its monsters can return in
 * formation. The battle may end during a spawn, so its ticket is checked between steps.
 */
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/units/layers/InstanceLogical.h"
#include "battle/world/BattleGuideControler.h"
#include "battle/world/Draws.h"
#include "battle/world/map/PositionControler.h"
#include "battle/world/waves/FormationControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "framework/services/LogsManager.h"
#include "framework/services/PoolTools.h"

namespace cb {
namespace {

/// Calls `visit(wave, rule id, list)` for each list that is not empty. The visitor may change the lists, but must be
/// done with its own before it does anything else.
template <class List, class Visitor>
void forEachPending(RefreshControler::ByWaveAndRule<List>& lists, Visitor visit) {
    // Indexes and sizes are read afresh on each step, because a visitor's spawn may add or remove
    // entries, which would break iterators or references held across the call.
    for (size_t i = 0; i < lists.size(); ++i) {
        for (size_t j = 0; i < lists.size() && j < lists.entryAt(i).second.size(); ++j) {
            auto& [wave, rules] = lists.entryAt(i);
            if (auto& [ruleId, list] = rules.entryAt(j); !list.empty()) visit(wave, ruleId, list);
        }
    }
}

}  // namespace

std::string RefreshControler::getMonsterAttrId(const Json& waveCfg, bool isBoss) const {
    const std::string_view column = isBoss ? "bossAttr" : "monsAttrs";
    // The level's own column wins over the wave's whenever it is not null. A level list that is
    // present but empty therefore does not fall back to the wave: it logs and yields "1".
    const Json ids = (levelCfg.find(column).isNull() ? waveCfg : levelCfg).find(column);
    if (isBoss) return ids.asString();
    if (!ids.empty()) return ids[drawIndex(ids.size())].asString();
    LogsManager::errorTag("MonsAttrIdError", "没有配置怪物属性.levelWave:", levelCfg.find("levelWave").asString());
    return "1";
}

void RefreshControler::spawnWave(const Json& waveCfg) {
    SpawnPass pass(controler->ticket());
    pass.isBoss = isBossWave();
    pass.monster.lifeType = pass.isBoss ? BattleConst::LIFE_BOSS : BattleConst::LIFE_MONSTER;
    pass.monster.showDelay = pass.isBoss ? bossOpeningFrames : 0;
    pass.monster.attrId = pass.isBoss ? bossAttrId : monsAttrId;
    pass.monster.attrAddId = waveCfg.find("attrAddId").asString();

    // Set before the elites and formations, since both ask the formation controler for their
    // positions afterwards.
    controler->formationControler->setTempAppearScaleByWaveCfg(waveCfg);
    createAlite(pass.monster.attrAddId, waveCfg.find("elite"));
    for (const Json entry : waveCfg.find("formationInfo")) {
        const auto rule = std::make_shared<FormationRuleData>();
        rule->SetData(currentWave, entry[0].asInt(), controler);
        // Checked before storing, so a wave cut short by the end of its battle registers no
        // further rules.
        if (pass.battle.ended()) return;
        // Stored before spawning so that later refills for this wave and rule id find it. The pass
        // is copied into the call, so one rule's monster id does not leak into the next.
        currentRuleDics[currentWave][rule->ruleId] = rule;
        RefreshMonsterByFormationRule(*rule, pass);
    }
}

// Each entry of the list is a set of candidate ids and yields one monster. Elites have the boss
// life type but are positioned as ordinary monsters, and their rule id stays 0.
void RefreshControler::createAlite(const std::string& attrAddId, const Json& elite) {
    SpawnPass pass(controler->ticket());
    pass.monster.lifeType = BattleConst::LIFE_BOSS;
    pass.monster.attrId = bossAttrId;
    pass.monster.attrAddId = attrAddId;
    pass.monster.wave = currentWave;

    for (const Json ids : elite) {
        // Drawn before the entry is looked at, so an empty entry uses up a way as well.
        const std::optional<int> way = drawWay(pass);
        if (!way) return;
        if (ids.empty()) {
            LogsManager::errorTag("cfgError", "LevelWave has an empty elite list in wave:", currentWave);
            continue;
        }
        // A single candidate is taken without a draw.
        pass.monster.id = ids[ids.size() > 1 ? drawIndex(ids.size()) : 0].asString();
        place(pass, controler->formationControler->getMonsterAppearPos(*way, pass.monster.id, false));
    }
}

void RefreshControler::RefreshMonsterByFormationRule(FormationRuleData& rule, SpawnPass pass, int count) {
    // Must come first: the monster id and graphic type are read after it, and nothing spawns if it
    // returns false.
    if (!rule.RefreshGraphicId()) return;
    // ruleCount is a marker meaning "as many as the rule starts with"; refills pass the real
    // number instead.
    if (count == ruleCount) count = rule.initNum;
    // Overwrites the id that a refill put in the pass, so with a rule the new monsters are of the
    // rule's kind; the attribute ids are kept.
    pass.monster.id = rule.GetMonsterId();
    pass.monster.wave = rule.waveId;
    pass.monster.ruleId = rule.ruleId;

    switch (rule.GetGraphicType()) {
        case FormationRuleData::Scattered: return createByRandom(pass, count);
        case FormationRuleData::Rectangle: return CreateMonsterByRect(pass, rule, count);
        case FormationRuleData::Triangle: return CreateMonsterByTriang(pass, rule, count);
        case FormationRuleData::Circle: return CreateMonsterByCircle(pass, rule, count);
        case FormationRuleData::Layout: return CreateMonsterByGraphic(pass, rule, count);
        default: return;
    }
}

void RefreshControler::createMonster(MonsterInfo info) {
    // On a boss wave the center replaces any position that was drawn, for elites too.
    if (isBossWave()) {
        info.x = controler->posControler->bossCenter.x;
        info.z = controler->posControler->bossCenter.y;
    }
    if (info.attrId.empty()) LogsManager::errorTag("monsterIdError", "没有怪物id");
    if (info.showDelay <= 0) return showMonsterRole(info);
    const int delay = info.showDelay;
    // The info is boxed and handed to the callback, so the delayed creation does not depend on the
    // caller's pass still existing.
    controler->setCallBack(delay, {this, &RefreshControler::delayCreateMonster}, this, Value::box(std::move(info)));
}

void RefreshControler::delayCreateMonster(const Value& boxedInfo) {
    if (const MonsterInfo* info = boxedInfo.unbox<MonsterInfo>()) showMonsterRole(*info);
}

void RefreshControler::showMonsterRole(const MonsterInfo& info) {
    BattleObjControler& factory = *controler->objControler;
    const Json data = factory.getMonsterData(info.id, info.attrId);
    // Must be set before createRole, which receives this data.
    data.set("attrAddId", info.attrAddId);
    data.set("showDelay", info.showDelay);
    InstanceLogical* monster = factory.createRole(info.id, data, 0, 0, info.lifeType, info.camp, info.x, info.z);
    if (!monster || !settleNewRole(*monster, info.wave)) return;

    // Set before the AI starts. createDiedInfo and AddModifyPosMonster later file the monster
    // under this id.
    monster->ruleId = info.ruleId;
    if (isCarnival() && info.lifeType == BattleConst::LIFE_BOSS) bossLogical = monster;
    monster->startCheckDoAi();
}

// The escort fight is refilled regardless of the wave's end; any other wave only until it has
// ended.
bool RefreshControler::isRefilled(int wave) const {
    return controler->guideControler->expandGuideStep == EscortStep::fighting || !checkWaveIsEnd(wave);
}

void RefreshControler::createDiedInfo(InstanceLogical* monster) {
    MonsDiedInfo info{.id = monster->dataId,
                      .attrId = monster->getData().find("attrId").asString(),
                      .addAttrId = getWaveAddAttrId(monster->wave),
                      .wave = monster->wave,
                      .ruleId = monster->ruleId};
    currentDiedMonDics[monster->wave][monster->ruleId].push_back(std::move(info));
}

void RefreshControler::CacheDiedMonsterAll() {
    // Empties the lists but keeps their entries, which forEachPending then skips.
    forEachPending(currentDiedMonDics, [](int, int, std::vector<MonsDiedInfo>& dead) { dead.clear(); });
}

void RefreshControler::AddModifyPosMonster(InstanceLogical* monster) {
    RoleList& strays = currentResetPosMonsterDics[monster->wave][monster->ruleId];
    // A list without storage is new and takes one from the pool; later additions reuse what it
    // has.
    if (strays.capacity() == 0) strays = PoolTools::getOrCreateOneList<InstanceLogical*>();
    strays.push_back(monster);
}

void RefreshControler::checkCreateMons() {
    if (isBossWave() || controler->isGuide || controler->isGameOver) return;
    // Taken before the first step, so that an end of the battle in one step stops the following
    // ones.
    const BattleTicket battle = controler->ticket();
    placeStrays();
    if (!battle.ended()) refillDead();
    if (!battle.ended()) refillEscortWave();
}

SpawnPass RefreshControler::refillPass(int wave, int ruleId) const {
    SpawnPass pass(controler->ticket());
    pass.monster.lifeType = BattleConst::LIFE_MONSTER;
    pass.monster.wave = wave;
    pass.monster.ruleId = ruleId;
    return pass;
}

void RefreshControler::spawnByRuleOrScatter(SpawnPass pass, int count) {
    const auto* rules = currentRuleDics.find(pass.monster.wave);
    // Holds its own shared pointer, so the rule outlives a change to the table during the spawn.
    if (const auto rule = rules ? rules->valueOr(pass.monster.ruleId) : nullptr) {
        RefreshMonsterByFormationRule(*rule, std::move(pass), count);
    } else {
        createByRandom(pass, count);  // the tutorial's monsters and summons have no rule
    }
}

void RefreshControler::placeStrays() {
    forEachPending(currentResetPosMonsterDics, [&](int wave, int ruleId, RoleList& strays) {
        // Copied and cleared before anything is placed, because placing may change the tables and
        // this reference with them.
        ScratchList<InstanceLogical*> living(strays);
        strays.clear();
        // A stray may have died since it was listed; the dead are dropped so that the count
        // matches the monsters to move.
        std::erase_if(living, [](const InstanceLogical* stray) { return stray->hp() <= 0; });
        if (living.empty()) return;

        SpawnPass pass = refillPass(wave, ruleId);
        pass.monster.id = living.front()->dataId;
        pass.placesStrays = true;
        // The span only views the scratch list, which must therefore live until the spawn below
        // returns.
        pass.strays = living;
        spawnByRuleOrScatter(std::move(pass), static_cast<int>(living.size()));
    });
}

void RefreshControler::refillDead() {
    forEachPending(currentDiedMonDics, [&](int wave, int ruleId, std::vector<MonsDiedInfo>& dead) {
        // A list that is not refilled now stays pending and is looked at again on the next check.
        if (!isRefilled(wave)) return;
        SpawnPass pass = refillPass(wave, ruleId);
        // The first dead monster stands for the whole list. Its values must be copied before the
        // clear, and the clear must precede the spawn, which may change the tables.
        pass.monster.id = dead.front().id;
        pass.monster.attrId = dead.front().attrId;
        pass.monster.attrAddId = dead.front().addAttrId;
        const int count = static_cast<int>(dead.size());
        dead.clear();
        spawnByRuleOrScatter(std::move(pass), count);
    });
}

void RefreshControler::refillEscortWave() {
    // The escort wave is renewed only once nobody is left in this camp.
    if (!controler->campArr_2.empty()) return;
    const BattleGuideControler& guide = *controler->guideControler;
    if (guide.expandGuideStep == EscortStep::fighting) {
        currentWave = BattleGuideControler::escortWave;
        enterOneWave(guide.getEscortWaveCfg());
    } else if (guide.expandGuideStep == EscortStep::drivingOff) {
        enterTargetWave(currentWave);
    }
}

// An explicit count wins. Otherwise a triangle of 4 rows gives 10 and a 3 x 4 rectangle 12, while
// other shapes without a count give 0, except a scattered one marked ruleCount.
int RefreshControler::countFormationNums(const Json& entry) const {
    const int count = entry[2].asInt(), a = entry[3].asInt(), b = entry[4].asInt();
    if (count > 0) return count;
    switch (entry[0].asInt()) {
        case FormationRuleData::Triangle: return a * (a + 1) / 2;
        case FormationRuleData::Rectangle: return a * b;
        case FormationRuleData::Scattered: return count == ruleCount ? getCreateMonsterNums() : 0;
        default: return 0;
    }
}

int RefreshControler::getCreateMonsterNums() const {
    constexpr int heroLevel = 1;
    return (BattleFunc::monsterNumsValue1 * heroLevel + BattleFunc::monsterNumsValue2) * currentWave;
}

int RefreshControler::getOneRandomwWay(bool isRandomWay, int totalWeight, const std::vector<int>& weights) const {
    if (isRandomWay || weights.empty()) return drawIndex(BattleFunc::wayNums) + 1;
    // The weights are running sums: with {30, 70, 100}, a draw of 45 first reaches 70 and gives
    // way 2. The last entry is left out of the search, so a draw beyond the other sums ends there
    // and the result is always a valid way, counted from 1.
    const int draw = drawIndex(totalWeight);
    const auto reached = std::find_if(weights.begin(), weights.end() - 1, [&](int sum) { return sum >= draw; });
    return static_cast<int>(reached - weights.begin()) + 1;
}

}  // namespace cb
