#pragma once

#include "battle/units/roles/InstanceMonster.h"

namespace cb {

/// A defensive building: a monster that cannot move.
class InstanceBuild : public InstanceMonster {
public:
    explicit InstanceBuild(BattleLogicalControler* controler);

    void setData(Json data) override;
    void initRotateTransform() override;
};

}  // namespace cb
