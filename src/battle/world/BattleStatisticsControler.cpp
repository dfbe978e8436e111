/*
 * Keeps the running totals of one battle and reports them to the scripts. Kills arrive through
 * onKillMonster, which also drives the furvex bar, and through onKillMonsterAll, which has a
 * counter of its own. Damage is summed by id as it arrives and put into groups when the report is
 * asked for.
 */
#include "battle/world/BattleStatisticsControler.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/BattleGuideControler.h"
#include "framework/services/MessageManager.h"

namespace cb {
namespace {

/// "" for a skill that belongs to no group.
std::string superGroupOf(const std::string& skillId) {
    return BattleFunc::instance().getCfgDatas("Skill", skillId, true).find("superGroup").asString();
}

}  // namespace

void BattleStatisticsControler::setData() {
    killNums = killNumsAll = totalCoin = 0;
    totalDmage = 0;
    skillDmage.clear();
    killMonsters.clear();
}

// The count by life type goes up in any case; killNums stands still while the bar is closed, so
// those deaths are not made up for later.
void BattleStatisticsControler::onKillMonster(InstanceLife* monster) {
    ++killMonsters[monster->lifeType];
    if (!killsFillFurvexBar()) return;
    ++killNums;
    advanceFurvexBar();
}

// Closed while furvex time is left on the car, during the tutorial, and from the escort's first
// step until both its step and its hero are cleared.
bool BattleStatisticsControler::killsFillFurvexBar() const {
    const BattleGuideControler& guide = *controler->guideControler;
    return controler->mainHero->currentKillFurvexSchedule <= 0 && !controler->isGuide &&
           guide.expandGuideStep == EscortStep::none && !guide.expandHero;
}

void BattleStatisticsControler::advanceFurvexBar() {
    InstanceHero& car = *controler->mainHero;
    const int needed = car.currentKillCount;
    // Also keeps the remainder below from dividing by zero.
    if (needed <= 0) return;

    const BattleTicket battle = controler->ticket();
    // With 20 kills needed and a count starting at 5, the 12th kill gives 7 filled and 35 percent.
    // The 25th gives a remainder of 0, which means a full bar, not an empty one.
    const int filled = (killNums - car.killFurvexMonsterCount) % needed;
    const int percent = filled == 0 ? 100 : filled * 100 / needed;
    BattleSceneManager::otherUICallBack(BattleConst::callTs_setFurvex, 1, percent, needed - filled);
    // The ticket was taken before the call to the scripts, so a battle that ended during it does
    // not start furvex mode.
    if (filled == 0 && !battle.ended()) car.startGameFurvex();
}

void BattleStatisticsControler::onKillMonsterAll() {
    killMonsters[BattleConst::LIFE_MONSTER] += 0;  // the result lists monsters even when only bosses died
    BattleSceneManager::otherUICallBack(BattleConst::callTs_killmons, ++killNumsAll, 0, 0);
}

void BattleStatisticsControler::getSkillDemage() const {
    const Json report = Json::object();
    OrderedMap<std::string, float> groupTotals;
    for (const auto& [skillId, damage] : skillDmage) {
        const std::string group = superGroupOf(skillId);
        if (group.empty()) continue;
        groupTotals[group] += damage;
        if (group != skillId) report.set(skillId, damage);
    }
    for (const auto& [group, total] : groupTotals) {
        // A group's id can itself be a skill. If A has 30 and B has 20, both in group A, the total
        // of 50 already includes A. If A names no group, the total is just B's 20, and A's 30 is
        // added here.
        const bool countsItself = superGroupOf(group) == group;
        report.set(group, countsItself ? total : total + skillDmage.valueOr(group));
    }
    MessageManager::callTsByJsData(BattleConst::CS_CALL_TS_BATTLE_EVENT_SKILL_DEMAGE,
                                   Json::object({{"skillDemage", report}}).dump());
}

Json BattleStatisticsControler::getKillMonsters() const {
    Json kills = Json::array();
    for (const auto& [lifeType, count] : killMonsters) kills.push(Json::array({lifeType, count}));
    return kills;
}

}  // namespace cb
