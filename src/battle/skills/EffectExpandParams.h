#pragma once

#include "battle/core/BattleFwd.h"

namespace cb {

/// A line effect that stretches from a unit towards a target.
struct EffectExpandParams {
    int type = 0;    ///< `SkillExpandTrigger::EXPAND_TYLE_LINEEFFECT`, or 0 for none
    int length = 0;  ///< of the model, in battle units
    int frame = 0;   ///< frames left until it has its full length
    InstanceLogical* role = nullptr;
    int follow = 0;
    int totalFrame = 0;
    float sourceX = 0, sourceZ = 0, sourceY = 0;  ///< where the target was last seen
};

}  // namespace cb
