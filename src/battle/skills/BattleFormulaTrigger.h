#pragma once

#include "battle/core/AttrId.h"
#include "battle/core/BattleFwd.h"
#include "battle/core/RowReader.h"

namespace cb {

/// Turns one hit or heal between two units into a number, and delivers it.
class BattleFormulaTrigger {
public:
    BattleFormulaTrigger() = delete;

    /// A hit based on attack; `percent` is a plain factor. It always draws for crit and instant kill, and before those
    /// for luck when the attacker is on the player's side, so that a replay stays in step whatever the chances are.
    static void damage(InstanceLogical& attacker, InstanceLogical& defender, SkillActionData& effect, float fixed,
                       float percent, const BattleBuffData* buff);
    /// A hit worth an attribute of the attacker (`source` 1) or of the defender. It draws nothing.
    static void dmgByAttr(InstanceLogical& attacker, InstanceLogical& defender, SkillActionData& effect, int source,
                          AttrId attrId, const BattleBuffData* buff);
    /// Either of the two, as the row [fixed, percent in 1/10000, source, attribute id] asks.
    static void damageByRow(InstanceLogical& attacker, InstanceLogical& defender, SkillActionData& effect,
                            const RowReader<int>& row, const BattleBuffData* buff);
    /// The factor from damage bonus, hp-ratio bonus and relief; never negative.
    static float countDmgRatio(const AttributeExtendData& attacker, const AttributeExtendData& defender,
                               float defenderHp, float defenderMaxHp);
    /// Delivers a hit, with lifesteal unless it comes from a buff, and spends both units' one-shot attributes.
    static void doDmgResult(InstanceLogical& attacker, InstanceLogical& defender, float damage, int damageType,
                            SkillActionData& effect, const BattleBuffData* buff);

    /// Heals by the effect's first row, `count` times over. It draws once, for crit.
    static void trit(InstanceLogical& healer, InstanceLogical& target, BattleSkillData& skill, SkillActionData& effect,
                     int count);
    /// The factor from healing done and healing received.
    static float getTritValue(const AttributeExtendData& healer, const AttributeExtendData& target);

    /// The ground angle from one object to another, in radians; 0 when there is no other.
    static float getTwoInstanceRad(const InstanceBasic& from, const InstanceBasic* to);
};

}  // namespace cb
