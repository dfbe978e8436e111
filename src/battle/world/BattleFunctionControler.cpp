/*
 * Collects the parameters of the run's modifier skills by rule and applies a rule when asked.
 * SetFunctionData has to fill the table first, because a rule without parameters does nothing. The
 * drop rule just hands its parameters back to the caller; the others act on the battle or its
 * interface and return an empty list.
 */
#include "battle/world/BattleFunctionControler.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/world/drops/BattlePropControler.h"

namespace cb {

void BattleFunctionControler::SetFunctionData(const Json& funcSkills) {
    for (const Json id : funcSkills) {
        const Json row = BattleFunc::instance().getCfgDatas("ModifySkill", id.asString());
        for (const Json param : row.find("params")) {
            // Parameters of several rows for one rule are appended in order, so [5] and then [7]
            // give [5, 7].
            functionSkillParamDics[row.find("skill").asString()].push_back(param.asInt());
        }
    }
}

std::vector<int> BattleFunctionControler::ExecuteFunctionSkill(std::string_view id) {
    std::vector<int> params = functionSkillParamDics.valueOr(id);
    // Past this line params has at least one entry, which params[0] below relies on.
    if (params.empty() || id == evolve_killMonsterDropEquip) return params;

    if (id == evolve_startGameUpgrade && !logicalControler->battleData.find("rogueData").has("startGameUpgrade")) {
        logicalControler->setCallBack(BattleFunc::turnMinisecondToframe(static_cast<float>(params[0])),
                                      {this, &BattleFunctionControler::StartGameUpGrade}, this);
    } else if (id == evolve_anewSkill) {
        EvolveNewSkill(params);
    } else if (id == evolve_upgradeZhiliao) {
        logicalControler->propControler->doReviveBlood(
            TableUtils::turnArrayToJsonArr({}, {params.begin(), params.end()}));
    }
    return {};
}

void BattleFunctionControler::EvolveNewSkill(const std::vector<int>& params) const {
    BattleSceneManager::otherUICallBack(BattleConst::callTs_refreshFreeCount, elementOr(params, 0), 0, 0);
}

void BattleFunctionControler::StartGameUpGrade() {
    const BattleTicket battle = logicalControler->ticket();
    BattlePropControler& props = *logicalControler->propControler;
    props.expStep = -1;
    // Filling the experience to its maximum is what makes this a full gauge.
    props.currentExp = props.maxExp;
    BattleSceneManager::otherUICallBack(BattleConst::callTs_getdropexp, 0, -1, 1);
    if (!battle.ended()) BattleSceneManager::otherUICallBack(BattleConst::callTs_startGameGetSkillCount, 1, 0, 0);
}

}  // namespace cb
