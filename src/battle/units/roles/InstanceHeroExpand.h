/*
 * Turns an InstanceHero into the escort by setting its life type and isExpandHero, with everything
 * else left to the base.
 */
#pragma once

#include "battle/units/roles/InstanceHero.h"

namespace cb {

/// The escort car.
class InstanceHeroExpand : public InstanceHero {
public:
    explicit InstanceHeroExpand(BattleLogicalControler* controler) : InstanceHero(controler) {
        lifeType = BattleConst::LIFE_PLAYER_EXPAND;
        isExpandHero = 1;
    }
};

}  // namespace cb
