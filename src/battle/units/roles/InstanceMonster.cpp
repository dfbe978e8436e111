/*
 * Sets up an ordinary enemy: the constructor fixes its type, model class and automatic skills.
 */
#include "battle/units/roles/InstanceMonster.h"

#include "framework/resources/ResourceConst.h"

namespace cb {

InstanceMonster::InstanceMonster(BattleLogicalControler* controler) : InstanceLogical(controler) {
    lifeType = BattleConst::LIFE_MONSTER;
    classModel = BattleConst::model_monster;
    isAutoSKill = true;
}

void InstanceMonster::setData(Json data) {
    InstanceLogical::setData(std::move(data));
    // The wave returns to 0 here, so a wave number must be assigned after setData.
    wave = 0;
}

void InstanceMonster::showBornAni() {
    createEfect(
        {.effectName = ResourceConst::EFFECT_BORN_LANDROLE, .boneKind = BattleConst::bone_root, .isLoop = true});
}

}  // namespace cb
