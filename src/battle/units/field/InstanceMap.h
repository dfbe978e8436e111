#pragma once

#include "battle/units/layers/InstanceBasic.h"

namespace cb {

/// A piece of the map.
class InstanceMap : public InstanceBasic {
public:
    explicit InstanceMap(BattleLogicalControler* controler) : InstanceBasic(controler) {
        classModel = BattleConst::model_map;
    }
};

}  // namespace cb
