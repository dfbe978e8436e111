#pragma once

namespace cb {

class InstanceLogical;

/// One hit or heal, as the formula worked it out. Starts empty.
struct HitResult {
    int type = 0;  ///< a `BattleConst::damage_*` kind
    float amount = 0;
    InstanceLogical* other = nullptr;  ///< the attacker of a hit received, the target of a hit dealt

    bool empty() const { return type == 0; }
};

}  // namespace cb
