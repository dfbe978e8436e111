#pragma once

#include "battle/core/AttrId.h"
#include "battle/skills/BattleSkillData.h"

namespace cb {

/// One passive skill of a unit: it waits for an opportunity and then does what its effect type says.
class PassiveSkillData final : public BattleSkillData {
public:
    /// What a global attribute passive gave one unit, kept so that exactly this can be taken back.
    struct Grant {
        InstanceLogical* unit;
        int build;  ///< of the unit's sheet: a unit that was set up again has lost the change already
        AttrId attrId;
        AttrValue amount;
    };

    static std::shared_ptr<PassiveSkillData> create(std::string_view skillId, int level, InstanceLogical& owner,
                                                    int skillType, BattleSkillData* relyonSkill = nullptr);

    using BattleSkillData::BattleSkillData;

    void updateLevel(int newLevel) override;
    void cacheOneSkillAction(std::shared_ptr<SkillActionData> effect);

    IntArr2 skillLogicalParams;
    int triggerNums = 0;  ///< triggers in logic frame `triggerFrame`
    int triggerFrame = 0;
    ObjectId fromValue;  ///< the buff that granted it
    IntRowsView condition;
    int effectType = 0;
    int opportunity = 0;
    int cdTime = 0;  ///< milliseconds
    std::vector<Grant> grants;
};

/// A global attribute passive that is in force in a battle.
struct GlobalPassiveAttrDefine {
    /// [attribute id, fixed, percent, role kind, ...]. Shared, so that a copy made for a walk allocates nothing.
    std::shared_ptr<const IntArr2> attr;
    std::shared_ptr<PassiveSkillData> passive;
};

}  // namespace cb
