#pragma once

#include <array>
#include <string>

#include "battle/core/BattleConst.h"
#include "engine/core/OrderedMap.h"

namespace cb {

/// The built-in hand tracks: one second of each attack and skill action. None has been recorded, so all are at rest.
class BattleBoneData {
public:
    /// A position, Euler angles and a scale, three numbers each, as offsets from the rest pose in 1/10000.
    using Pose = std::array<int, 9>;
    using Track = std::array<Pose, BattleConst::bone_FPS>;
    template <class T>
    using ByName = OrderedMap<std::string, T>;

    /// By model, bone and action.
    static const ByName<ByName<ByName<Track>>>& bone_data();
};

}  // namespace cb
