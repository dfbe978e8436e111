#pragma once

#include "battle/units/layers/InstanceLogical.h"

namespace cb {

/// A fence post of the boss arena. It has no attributes, skills or AI, and only blocks.
class InstanceBossObstacle : public InstanceLogical {
public:
    explicit InstanceBossObstacle(BattleLogicalControler* controler);

    void setData(Json data) override;
};

}  // namespace cb
