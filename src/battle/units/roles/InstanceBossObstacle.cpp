/*
 * Marks a fence post ready for use; setData ignores its argument and does not call the base
 * class's version.
 */
#include "battle/units/roles/InstanceBossObstacle.h"

namespace cb {

InstanceBossObstacle::InstanceBossObstacle(BattleLogicalControler* controler) : InstanceLogical(controler) {
    lifeType = BattleConst::LIFE_BOSS_OBSTACLE;
}

void InstanceBossObstacle::setData(Json /*data*/) {
    forgetSkills();
    useState = BattleConst::instance_use_normal;
}

}  // namespace cb
