/*
 * Declares the common monster, which is also the base of the summoned roles.
 */
#pragma once

#include "battle/units/layers/InstanceLogical.h"

namespace cb {

class InstanceMonster : public InstanceLogical {
public:
    explicit InstanceMonster(BattleLogicalControler* controler);

    void setData(Json data) override;
    void showBornAni();
    void RunAway() {}
};

}  // namespace cb
