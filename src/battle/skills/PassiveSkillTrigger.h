#pragma once

#include <vector>

#include "battle/core/BattleFwd.h"
#include "battle/skills/EventParams.h"
#include "battle/skills/SkillRows.h"

namespace cb {

struct GlobalPassiveAttrDefine;

/// Runs passive skills by their effect type, and spreads the lasting attributes of the global ones.
class PassiveSkillTrigger {
public:
    PassiveSkillTrigger() = delete;

    // The effect types that fire skill effects.
    static constexpr int passive_skillaction = 1;
    static constexpr int passive_otherskillaction = 5;

    /// Fills the table of handlers.
    static void init();

    /// Starts the passive's cooldown, then runs its handler.
    static void runOnePassiveSkill(InstanceLogical& unit, PassiveSkillData& passive, const EventParams& event = {});
    /// Fires the passive's rows [effect id, delay]: at once on the targets when there are any. Otherwise an effect
    /// without a target rule of its own takes over that of the effect that triggered it.
    static void useSkillActions(InstanceLogical& unit, PassiveSkillData& passive, const SkillActionData* trigger,
                                const RoleList* targets);

    /// Gives (`way` 1) the rows, or else the passive's own, to the target, or else to all units they select.
    /// `way` -1 takes back exactly what was given.
    static void runOnePassiveGlobalAttr(PassiveSkillData& passive, const IntArr2* rows, InstanceLogical* target,
                                        int way);
    static void runAllPassiveGlobalAttr(const std::vector<GlobalPassiveAttrDefine>& definitions, InstanceLogical& unit,
                                        int way);
    /// Adds `way` times the rows of an attribute passive to the unit's extra layer.
    static void useSelfPassiveAttr(InstanceLogical& unit, const PassiveSkillData& passive, int way, bool outRecount);
};

}  // namespace cb
