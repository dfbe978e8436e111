#pragma once

#include <string>

#include "engine/core/Object.h"
#include "framework/TableUtils.h"

namespace cb {

/// One parsed "Target" row: whom a skill may choose. Shared and never changed; see `BattleFunc::getBtTargetCfg`.
struct BtChooseTartgetCfg final : Object {
    std::string id;
    int targetRange = 0;  ///< a `ChooseTrigger::RANGE_` shape
    /// Only the first row counts: [radius, x, z, sector degrees] or [length, width, x, z].
    IntRows rangeParams;
    int targetGroup = 0;   ///< a `ChooseTrigger::choose_` group
    IntRows targetType;    ///< [sort kind, priority]; priority -1 leaves that kind out
    IntRows targetChoose;  ///< [ordering rule], the weightiest first
    int targetNumber = 0;  ///< 0 or less keeps every target
    float addRangeValue = 1;
    int hitLevel = 0;  ///< an area destroys the enemy bullets whose defence level is lower
};

}  // namespace cb
