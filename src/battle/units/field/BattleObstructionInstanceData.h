#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace cb {

/// What an obstacle does to a unit that enters it.
enum class BlockType { None, Die, SlowDown, Hurt };
enum class ObstructionType { Monster, Boss, Obstracle, Item };

/// One placed obstacle.
struct ObstructionInstanceData {
    int landId = 0;
    Bounds bound;
    std::vector<int> ObstuctionBlockLists;  ///< its block area in the battle grid
    bool IsDamage = false;
    int DamageCount = 0;
    BlockType blockType = BlockType::None;
    int hurtValue = 0;
    std::string PrefabName;
    Quat rotation;
    Vec3 pos;
    Vec3 scale{1, 1, 1};
    ObstructionType type = ObstructionType::Monster;
    int id = 0;
    int level = 0;
    int star = 0;
};

/// The data asset that places every obstacle.
struct BattleObstructionInstanceData {
    /// The asset is JSON whose keys are the field names. Vectors are arrays, a rotation is [x, y, z, w], and a box
    /// has a "center" and "extents".
    static BattleObstructionInstanceData fromJson(const Json& asset);

    std::vector<ObstructionInstanceData> ObstructionDataLists;
};

}  // namespace cb
