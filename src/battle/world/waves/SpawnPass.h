#pragma once

#include <span>
#include <string>

#include "battle/core/BattleTicket.h"

namespace cb {

class InstanceLogical;

/// One monster to create.
struct MonsterInfo {
    float x = 0, z = 0;
    std::string id;
    int lifeType = 0;
    int showDelay = 0;  ///< logic frames
    std::string attrId;
    std::string attrAddId;
    float formationOffset = 0;
    int wave = 0;
    int ruleId = 0;
    int camp = 2;
};

/// A dead monster that waits to be refilled.
struct MonsDiedInfo {
    std::string id;
    std::string attrId;
    std::string addAttrId;
    int wave = 0;
    int ruleId = 0;
};

/// What all the monsters of one spawn have in common.
struct SpawnPass {
    explicit SpawnPass(BattleTicket battle) : battle(battle) {}

    BattleTicket battle;  ///< the spawn stops when it ends
    MonsterInfo monster;  ///< all but its position
    bool isBoss = false;
    bool placesStrays = false;                 ///< moves `strays` instead of creating monsters
    std::span<InstanceLogical* const> strays;  ///< those not placed yet
};

}  // namespace cb
