#pragma once

#include <memory>

#include "battle/core/AttrId.h"
#include "battle/core/BattleFwd.h"
#include "engine/core/OrderedMap.h"

namespace cb {

/// Puts buffs on units by their stacking rules, and runs the handlers of their logic types.
class BuffTrigger {
public:
    BuffTrigger() = delete;

    static constexpr int buff_logical_dmage = 1;
    static constexpr int buff_logical_prop = 2;  ///< attribute change
    static constexpr int buff_logical_otherprop = 3;
    static constexpr int buff_logical_xuobjectun = 4;  ///< stun
    static constexpr int buff_logical_bingdong = 5;    ///< freeze
    static constexpr int buff_logical_jitui = 6;       ///< knock-back
    static constexpr int buff_logical_jifei = 7;       ///< knock-up
    static constexpr int buff_logical_chenmo = 8;      ///< silence
    static constexpr int buff_logical_nuqi = 9;        ///< energy
    static constexpr int buff_logical_hudun = 10;      ///< shield
    static constexpr int buff_logical_wudi = 11;       ///< invincible
    static constexpr int buff_logical_miobjecti = 12;  ///< immunity
    static constexpr int buff_logical_biedong = 13;    ///< granted passives
    static constexpr int buff_logical_change_skill = 14;
    static constexpr int buff_logical_add_skill = 15;  ///< skill speed-up
    static constexpr int buff_logical_chaofeng = 16;   ///< taunt
    static constexpr int buff_logical_skillaction = 17;
    static constexpr int buff_logical_trit = 18;  ///< periodic heal
    static constexpr int buff_logical_safe = 19;
    static constexpr int buff_logical_safe_all = 20;
    static constexpr int buff_logical_disabletrit = 21;
    static constexpr int buff_logical_mianyibullet = 22;
    static constexpr int buff_logical_skill_dmg_add = 23;

    /// The control bit of each logic type that has one. Taunt and no-heal share theirs.
    static const OrderedMap<int, int> buffTypeToBit;

    // Masks over a unit's control bits, derived by `init`.
    static inline int forceCtrlBuffBit = 0;  ///< it does not chase
    static inline int ctrlBuffBit = 0;       ///< it starts no skill
    static inline int ctrilMoveBuffBit = 0;
    static inline int safeBuffBit = 0;
    static inline int safeByAllBuffBit = 0;
    static inline int disbaletriBuffBit = 0;    ///< it is not healed
    static inline int mianyiBulletBuffBit = 0;  ///< bullets skip it

    static void init();
    /// 0 for a type without a bit.
    static int getBuffBit(int logicType);

    /// Offers a buff to the defender; true when it was inserted or renewed one that was there.
    static bool setOneBuff(InstanceLogical& attacker, InstanceLogical& defender, SkillActionData& effect,
                           const std::shared_ptr<BattleBuffData>& buff);
    static bool checkMianyiBuff(const InstanceLogical& defender, const BattleBuffData& buff);

    /// One tick of a buff.
    static void runOneBuffEffect(InstanceLogical& caster, InstanceLogical& holder, SkillActionData& effect,
                                 BattleBuffData& buff);
    /// Undoes what a buff did to its holder, whatever the reason for its removal.
    static void onClearBuff(InstanceLogical& holder, BattleBuffData& buff, int reason);

    /// `percent` (1/10000) of a base attribute of the caster (source 1) or holder (2, 4), or of the holder's last hit
    /// (3).
    static float getValueByFrom(const InstanceLogical& caster, const InstanceLogical& holder, int percent, int source,
                                AttrId attrId);

private:
    static inline bool _hasInit = false;
};

}  // namespace cb
