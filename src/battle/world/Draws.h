#pragma once

#include <algorithm>

#include "battle/core/BattleTuning.h"
#include "framework/maths/RandomUtis.h"

namespace cb {

/// The most monsters or items that one spawn or drop makes, whatever the tables ask for.
inline constexpr int maxMadeAtOnce = 10000;

/// One draw, as a place in a list of `count`; 0 for an empty list.
inline int drawIndex(int count, int stream = BattleTuning::battleRandomIndex) {
    return std::max(0, std::min(RandomUtis::getOneRandomInt(count, 0, stream), count - 1));
}

/// One draw from the logic stream, in [min, limit).
inline int drawBetween(int min, int limit) {
    return RandomUtis::getOneRandomInt(limit, min, BattleTuning::battleRandomIndex);
}

}  // namespace cb
