#pragma once

#include "battle/units/roles/InstanceMonster.h"

namespace cb {

/// A role that a skill called up, on either side, perhaps for a limited time.
class InstanceSummoned : public InstanceMonster {
public:
    explicit InstanceSummoned(BattleLogicalControler* controler);

    /// With a negative `lifeFrame` it lives until it is killed.
    void setLiveFrame(int lifeFrame);
    void onTimeEnd();
};

}  // namespace cb
