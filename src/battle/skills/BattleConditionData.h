#pragma once

#include <string>
#include <string_view>

#include "battle/core/BattleFwd.h"
#include "battle/skills/SkillRows.h"
#include "engine/core/Json.h"

namespace cb {

/// One "Condition" row. All skills share the record, so its values are those of the skill that asked last.
class BattleConditionData {
public:
    explicit BattleConditionData(std::string_view id);

    const std::string& id() const { return _id; }
    /// Resolves the parameters at that skill's level.
    void setData(const BattleSkillData& skill);

    Json cfgData;
    IntArr2 conditionLogicalParams;
    int type = 0;

private:
    std::string _id;
    std::string _logTag;
    StrArr2 _params;
};

}  // namespace cb
