#pragma once

#include "engine/core/Json.h"

namespace cb {

/// The snapshot of a run, which the scripts save and hand back to resume it. Every key is optional.
class BattleRogueData {
public:
    explicit BattleRogueData(const Json& snapshot = {});

    Json rogueData;
    int hp = 0;  ///< 0 keeps the full hp
    int wave = 0;
    int time = 0;  ///< the second of the battle clock
    int expStep = 0;
    int currentExp = 0;
    int seed = 0;  ///< 0 takes one from the clock
    Json skills;
    Json passiveSkills;
    int isUseCiXi = 0;
};

}  // namespace cb
