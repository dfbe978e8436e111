#pragma once

#include <vector>

#include "battle/units/field/BattleObstructionInstanceData.h"
#include "battle/units/layers/InstanceBasic.h"

namespace cb {

/// An obstacle on the field, which may break after a number of hits.
class InstanceObstruction : public InstanceBasic {
public:
    explicit InstanceObstruction(BattleLogicalControler* controler);

    void SetDamageData(bool isdamage, int damagecount, BlockType bType, ObstructionType kind, int obstacleId, int hurt);
    /// Answers whether the hit counted towards breaking it.
    bool hitDamage(InstanceLogical* logical, bool isHurt, bool isSprint);
    /// `ppp` is in world units.
    void PlayHitEffect(Vec3 ppp);

    bool isDamage = false;  ///< any hit counts, not only a hurting or sprinting one
    int maxDamageCount = 0;
    int currentDamageCount = 0;
    Bounds bound;
    BlockType blockType = BlockType::None;
    ObstructionType obsType = ObstructionType::Monster;
    int id = 0;
    int hurtValue = 0;
    std::vector<int> obstracleData;  ///< its block area in the battle grid
};

}  // namespace cb
