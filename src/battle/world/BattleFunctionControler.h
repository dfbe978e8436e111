#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"

namespace cb {

class BattleLogicalControler;

/// The run's modifier skills: not skills of the car, but changes to the rules of the battle.
class BattleFunctionControler : public Object {
public:
    // The rules, with their parameters.
    static constexpr std::string_view evolve_startGameUpgrade = "101";      ///< [delay in milliseconds]
    static constexpr std::string_view evolve_anewSkill = "102";             ///< [free refreshes of a level-up's choice]
    static constexpr std::string_view evolve_killMonsterDropEquip = "103";  ///< [drop id, ...]
    static constexpr std::string_view evolve_upgradeZhiliao = "104";        ///< [43, fixed heal, share of max hp]
    static constexpr std::string_view evolve_equipAttrAdd = "105";          ///< the scripts' own

    explicit BattleFunctionControler(BattleLogicalControler* controler) : logicalControler(controler) {}

    void setData() { functionSkillParamDics.clear(); }
    void OnDisable() {}

    /// Adds the parameters of these "ModifySkill" ids to their rules.
    void SetFunctionData(const Json& funcSkills);
    /// Applies a rule, if it has parameters. Only the extra drops have a result: their drop ids.
    std::vector<int> ExecuteFunctionSkill(std::string_view id);
    void EvolveNewSkill(const std::vector<int>& params) const;
    void StartGameUpGrade();

    BattleLogicalControler* logicalControler;
    OrderedMap<std::string, std::vector<int>> functionSkillParamDics;
};

}  // namespace cb
