/*
 * Counts hits on an obstacle until it breaks, then clears its block area and has the object
 * controller destroy it; it can also show a short hit effect at a given place.
 */
#include "battle/units/field/InstanceObstruction.h"

#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/effects/InstanceEffect.h"
#include "battle/world/grid/BattleGridControler.h"

namespace cb {

InstanceObstruction::InstanceObstruction(BattleLogicalControler* controler) : InstanceBasic(controler) {
    classModel = BattleConst::model_obs;
}

void InstanceObstruction::SetDamageData(bool isdamage, int damagecount, BlockType bType, ObstructionType kind,
                                        int obstacleId, int hurt) {
    isDamage = isdamage;
    maxDamageCount = damagecount;
    currentDamageCount = 0;
    blockType = bType;
    obsType = kind;
    id = obstacleId;
    hurtValue = hurt;
}

bool InstanceObstruction::hitDamage(InstanceLogical* /*logical*/, bool isHurt, bool isSprint) {
    // An obstacle without `isDamage` ignores plain hits, which leave the count as it was.
    if (!isDamage && !isHurt && !isSprint) return false;
    // The hit that reaches the maximum breaks it: with 3, hits one and two only count and the
    // third destroys. A maximum of 0 or 1 breaks at the first counted hit.
    if (++currentDamageCount < maxDamageCount) return true;
    controler->gridControler->RemoveBlockArea(obstracleData);
    controler->objControler->destroyObstracle(this);
    return true;
}

void InstanceObstruction::PlayHitEffect(Vec3 ppp) {
    constexpr int effectFrames = 30;
    InstanceEffect* effect =
        controler->objControler->createEffect(Json::object({{"id", "effect_shouji_qiang"}, {"index", "0"}}));
    if (!effect) return;
    if (effect->_myView) effect->_myView->play("0", false);
    effect->setAniPlaySpeed(1);
    effect->setLastFrame(effectFrames);
    // `setPos` takes battle units.
    const Vec3 place = ppp * unitsPerWorldUnit;
    effect->setPos(place.x, place.y, place.z);
    showInWorld(*effect, 1);
}

}  // namespace cb
