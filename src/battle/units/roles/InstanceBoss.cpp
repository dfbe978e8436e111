/*
 * Applies hp changes as any monster does, then reports whole-number hp and maximum in boss waves.
 */
#include "battle/units/roles/InstanceBoss.h"

#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/world/waves/RefreshControler.h"

namespace cb {

InstanceBoss::InstanceBoss(BattleLogicalControler* controler) : InstanceMonster(controler) {
    lifeType = BattleConst::LIFE_BOSS;
}

void InstanceBoss::changeHp(float value) {
    // Taken before the change, so that a battle ended by it is noticed and nothing is reported.
    const BattleTicket battle = controler->ticket();
    InstanceMonster::changeHp(value);
    if (battle.ended() || !controler->refreshControler->isBossWave(wave)) return;
    BattleSceneManager::otherUICallBack(BattleConst::callTs_bosshp, toInt(hp()), toInt(maxHp()), 0);
}

}  // namespace cb
