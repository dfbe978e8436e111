#pragma once

#include "battle/units/roles/InstanceMonster.h"

namespace cb {

/// A monster that, in a boss wave, reports its hp to the scripts.
class InstanceBoss : public InstanceMonster {
public:
    explicit InstanceBoss(BattleLogicalControler* controler);

    void changeHp(float value) override;
};

}  // namespace cb
