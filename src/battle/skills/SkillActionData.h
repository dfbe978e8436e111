#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/core/BattleFwd.h"
#include "battle/skills/SkillRows.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/SpareBlocks.h"

namespace cb {

/// When and how often a skill effect runs within a cast, and the energy each run gives.
struct SkillActionTiming {
    int delayMs = 0;
    int trigTimes = 1;
    int intervalMs = 0;
    int resumeEnergy = 0;
};

/// One skill effect: a "SkillEffect" row bound to a unit and one of its skills.
class SkillActionData final : public Object {
public:
    /// A record in memory that records dropped earlier gave back: units made in a battle's quiet frames (a summoned
    /// turret) bring new skills, and with them new effects.
    static std::shared_ptr<SkillActionData> create(std::string_view skillEffectId, InstanceLogical& owner,
                                                   BattleSkillData& skill, SkillActionTiming timing = {},
                                                   int opportunity = 0, BattleSkillData* relyonSkill = nullptr);

    SkillActionData(std::string_view skillEffectId, InstanceLogical& owner, BattleSkillData& skill,
                    SkillActionTiming timing = {}, int opportunity = 0, BattleSkillData* relyonSkill = nullptr);
    SkillActionData(const SkillActionData&) = delete;
    /// Gives the storage of its rows and targets to the spare lists.
    ~SkillActionData() override;

    /// Binds the effect anew and resolves its parameters at the level that now applies.
    void updateData(InstanceLogical& newOwner, BattleSkillData& newSkill, BattleSkillData* newRelyonSkill);

    /// Gives a pooled bullet or area one effect for each id, bound to its new owner; those it has are reused.
    static void bindGroup(const Json& ids, InstanceLogical& owner, BattleSkillData& skill,
                          std::vector<std::shared_ptr<SkillActionData>>& effects);

    /// The skill relied on, else the effect's own.
    BattleSkillData& drivingSkill() const { return relyonSkill ? *relyonSkill : *skill; }
    /// Resolves level values at the level that the unit has in the skill named by this effect's "numId".
    void resolveAtOwnersLevel(TextRowsView levelValues, IntArr2& numbers, const InstanceLogical& unit,
                              std::string_view logTag) const;

    Json cfgData;
    std::string skillEffectId;
    int logicType = 0;  ///< a `SkillActionTrigger::action_` handler
    std::string sound;
    IntArr2 skillLogicalParams;
    IntRowsView condition;
    int trigTimes;
    TextRowsView effectJsonParam;    ///< shown on a target that was hit
    TextRowsView startEffectParams;  ///< shown at the cast
    int delay;                       ///< frames
    int interval;                    ///< frames
    int resumeEnergy;
    std::shared_ptr<BtChooseTartgetCfg> chooseTartgetCfg;
    int specialChooseId = 0;                 ///< `ChooseTrigger::chooseInheritId`, -2 or 0
    std::shared_ptr<BattleSkillData> skill;  ///< never null
    std::shared_ptr<BattleSkillData> relyonSkill;
    InstanceLogical* owner = nullptr;
    int opportunity;
    RoleList tempChooseArr;  ///< the targets of the last run
    TextRowsView expandArr;
    int recount = 0;  ///< above 0: choose the targets again for each run
    int weight = 0;   ///< above 0: takes part in the cast's weighted draw
    int diedStyle = 0;
    Handle<BattleAoeData> bindAoeData;
    int hitColor = 0;

private:
    void readTarget();

    std::string _numId;
    SpareText _logTag;
    TextRowsView _logicParams;
};

}  // namespace cb
