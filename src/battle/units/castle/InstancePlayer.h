/*
 * Gives a hero the player's class model, set after the hero constructor has run.
 */
#pragma once

#include "battle/units/roles/InstanceHero.h"

namespace cb {

class InstancePlayer : public InstanceHero {
public:
    explicit InstancePlayer(BattleLogicalControler* controler) : InstanceHero(controler) {
        classModel = BattleConst::model_player;
    }
};

}  // namespace cb
