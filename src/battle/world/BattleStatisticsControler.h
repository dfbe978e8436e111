#pragma once

#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"

namespace cb {

class BattleLogicalControler;
class InstanceLife;

/// Counts a battle's kills, coins and damage. The counts outlast the battle's exit, as the result is built late.
class BattleStatisticsControler : public Object {
public:
    explicit BattleStatisticsControler(BattleLogicalControler* controler) : controler(controler) {}

    void setData();
    void onExitBattle() {}
    void startSendStatistics() {}
    void updateDemageTarget() {}

    /// Counts the death by life type, and towards the car's furvex mode.
    void onKillMonster(InstanceLife* monster);
    void onKillMonsterAll();
    void onDmage(float value) { totalDmage += value; }
    void onDmageBySkill(std::string_view skillId, float value) { skillDmage[skillId] += value; }

    /// Sends the scripts the damage of each skill and skill group.
    void getSkillDemage() const;
    /// [[life type, count], ...]
    Json getKillMonsters() const;

    BattleLogicalControler* controler;
    int killNums = 0;  ///< the kills that count towards furvex mode
    int killNumsAll = 0;
    float totalDmage = 0;
    OrderedMap<std::string, float> skillDmage;  ///< by skill group id
    OrderedMap<int, int> killMonsters;          ///< by life type
    int totalCoin = 0;

private:
    bool killsFillFurvexBar() const;
    void advanceFurvexBar();
};

}  // namespace cb
