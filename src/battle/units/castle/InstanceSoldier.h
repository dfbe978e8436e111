#pragma once

#include <string>

#include "battle/units/layers/InstanceLogical.h"

namespace cb {

class InstanceSoldier : public InstanceLogical {
public:
    explicit InstanceSoldier(BattleLogicalControler* controler);

    /// The highest level among the soldier's talents, as text.
    std::string getTalnetId();

private:
    std::string _maxTalentId;
};

}  // namespace cb
