#pragma once

#include "battle/core/BattleFwd.h"

namespace cb {

/// The one road every skill effect takes, whoever fires it: substitution, targets, conditions, sound, energy, the
/// handler of its logic type between two events, expand rows and hit effects.
class SkillActionTrigger {
public:
    SkillActionTrigger() = delete;

    static constexpr int action_dmage = 1;
    static constexpr int action_resumehp = 2;
    static constexpr int action_xixue = 3;  ///< lifesteal
    static constexpr int action_xijin = 4;
    static constexpr int action_addbuff = 5;
    static constexpr int action_rmbuff = 6;
    static constexpr int action_energy = 7;
    static constexpr int action_shunyi = 8;     ///< blink
    static constexpr int action_fuhuo = 9;      ///< revive
    static constexpr int action_fanshang = 10;  ///< reflect
    static constexpr int action_zhaohuan = 11;  ///< summon
    static constexpr int action_aoe = 12;
    static constexpr int action_bullet = 13;
    static constexpr int action_rush = 14;

    /// Runs an effect, or what passives put in its place. Without `targets` the effect finds its own.
    static void checkSkillAction(InstanceLogical& attacker, SkillActionData& effect, const RoleList* targets = nullptr);
    /// Resolves the targets and runs the effect; false when there were none. `delay` holds back the hit effects.
    static bool beforRunSkillAction(InstanceLogical& attacker, SkillActionData& effect, const RoleList* targets,
                                    int delay);
    /// False when the conditions fail or the logic type has no handler.
    static bool runOneSkillAction(InstanceLogical& attacker, BattleSkillData& skill, SkillActionData& effect,
                                  const RoleList& targets);
    /// Only the player's side and bosses show hit effects.
    static void showHitEffect(SkillActionData& effect, const RoleList& targets, int delay);

    /// One hit by the effect's first row. A hit on a dead unit is only counted.
    static void doOneDamageEffect(InstanceLogical& attacker, SkillActionData& effect, InstanceLogical& target);
    /// Dispels the unit's buffs that match a `BattleConst::buff_kind_` and its value.
    static void removeBuffByKind(InstanceLogical& unit, int kind, int value);
    static bool checkBuffKind(const BattleBuffData& buff, int kind, int value);
};

}  // namespace cb
