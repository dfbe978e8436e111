/*
 * Ends a summoned role's life on a timer: setLiveFrame books onTimeEnd, which takes away all its
 * hp and, if the role survives that, sets hp to 0 and runs the death itself.
 */
#include "battle/units/roles/InstanceSummoned.h"

#include "battle/core/BattleLogicalControler.h"

namespace cb {

InstanceSummoned::InstanceSummoned(BattleLogicalControler* controler) : InstanceMonster(controler) {
    lifeType = BattleConst::LIFE_SUMMONED;
}

void InstanceSummoned::setLiveFrame(int lifeFrame) {
    if (lifeFrame >= 0) controler->setCallBack(lifeFrame, {this, &InstanceSummoned::onTimeEnd}, this);
}

void InstanceSummoned::onTimeEnd() {
    const BattleTicket battle = controler->ticket();
    changeHp(-hp());
    if (battle.ended() || hasDied()) return;
    // The debug switch for infinite hp does not stop time.
    setHp(0);
    doDiedLogical();
}

}  // namespace cb
