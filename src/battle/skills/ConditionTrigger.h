#pragma once

#include "battle/core/BattleFwd.h"
#include "battle/skills/EventParams.h"
#include "battle/skills/SkillRows.h"

namespace cb {

class BattleConditionData;

/// The switchboard from battle events to passive skills, and the judge of configured conditions.
class ConditionTrigger {
public:
    ConditionTrigger() = delete;

    // The opportunities, each with the values that travel with it.
    static constexpr int opportunity_refreshMonster = 1;       ///< never raised
    static constexpr int opportunity_onSelfBorn = 2;           ///< []
    static constexpr int opportunity_onRoleDied = 3;           ///< [dead], killing effect, dead
    static constexpr int opportunity_giveSkill = 4;            ///< never raised
    static constexpr int opportunity_createAction = 5;         ///< [], effect, substitution list
    static constexpr int opportunity_action_usedBefore = 6;    ///< targets, effect
    static constexpr int opportunity_buffUsed = 7;             ///< [holder], effect, buff
    static constexpr int opportunity_action_usedAfter = 8;     ///< targets, effect
    static constexpr int opportunity_ownerbuffRemoved = 9;     ///< [holder], effect, buff, reason
    static constexpr int opportunity_relive = 10;              ///< [], effect
    static constexpr int opportunity_onDied = 11;              ///< [dead], null, dead
    static constexpr int opportunity_offskill = 12;            ///< [], null, interrupter
    static constexpr int opportunity_checkDmgBefore = 13;      ///< [attacker], effect, attacker
    static constexpr int opportunity_addhp = 14;               ///< nothing
    static constexpr int opportunity_getbuff = 15;             ///< [], skill, buff
    static constexpr int opportunity_beUsedBuff = 16;          ///< [], effect, buff
    static constexpr int opportunity_usedbuffRmoved = 17;      ///< [holder], effect, buff, reason
    static constexpr int opportunity_checkDmgAfter = 18;       ///< [attacker], effect, attacker
    static constexpr int opportunity_ongetprop = 20;           ///< the drop item
    static constexpr int opportunity_bulletAttackAfter = 21;   ///< units hit, effect, bullet
    static constexpr int opportunity_bulletAttackBefore = 22;  ///< units hit, effect, bullet
    static constexpr int opportunity_bulletReflect = 23;       ///< [main hero], effect, bullet

    /// Forgets the parsed conditions, so that they are read from the tables now loaded.
    static void init();

    /// Runs the unit's ready passives of that opportunity whose conditions pass. Enemies run none.
    static void onOpportunityByInstance(int opportunity, InstanceLogical& unit, const EventParams& event = {});
    /// Likewise for each unit, from the last to the first.
    static void onOpportunityByArr(int opportunity, const RoleList& units, const EventParams& event = {});

    /// True without rows, or when all condition ids of one row pass.
    static bool checkOneOpportunity(InstanceLogical& unit, const BattleSkillData& skill, IntRowsView conditionRows,
                                    const EventParams& event = {});
    /// The shared record of a condition, resolved for that skill until the next call.
    static const BattleConditionData& getCacheConditionData(int id, const BattleSkillData& skill);
    static bool checkOneCondition(InstanceLogical& unit, const BattleConditionData& condition,
                                  const BattleSkillData& skill, const EventParams& event);

    /// Compare types: 1 greater, 2 less, 3 equal, 4 at least, 5 at most, 6 a multiple of.
    static bool compareValue(int value1, int value2, int compareType);
};

}  // namespace cb
