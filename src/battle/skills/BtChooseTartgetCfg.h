#pragma once

#include <string>

#include "battle/skills/SkillRows.h"
#include "engine/core/Object.h"

namespace cb {

/// One parsed "Target" row: whom a skill may choose. Shared and never changed; see `BattleFunc::getBtTargetCfg`.
struct BtChooseTartgetCfg final : Object {
    std::string id;
    int targetRange = 0;  ///< a `ChooseTrigger::RANGE_` shape
    /// Only the first row counts: [radius, x, z, sector degrees] or [length, width, x, z].
    IntArr2 rangeParams;
    int targetGroup = 0;   ///< a `ChooseTrigger::choose_` group
    IntArr2 targetType;    ///< [sort kind, priority]; priority -1 leaves that kind out
    IntArr2 targetChoose;  ///< [ordering rule], the weightiest first
    int targetNumber = 0;  ///< 0 or less keeps every target
    float addRangeValue = 1;
    int hitLevel = 0;  ///< an area destroys the enemy bullets whose defence level is lower
};

}  // namespace cb
