#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace cb {

class BattleLogicalControler;
class InstanceLogical;

/// Holds the units that cards have deployed.
class FieldControler : public Object {
public:
    explicit FieldControler(BattleLogicalControler* controler) : controler(controler) {}

    BattleLogicalControler* controler;
    std::vector<InstanceLogical*> allLogicalInsArr;
};

}  // namespace cb
