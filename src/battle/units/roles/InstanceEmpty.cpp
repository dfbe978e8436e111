/*
 * Readies the placeholder for a battle by resetting its state field by field, since setData does
 * not call the base class's version.
 */
#include "battle/units/roles/InstanceEmpty.h"

namespace cb {

InstanceEmpty::InstanceEmpty(BattleLogicalControler* controler) : InstanceLogical(controler) {
    lifeType = BattleConst::LIFE_EMPTY;
}

void InstanceEmpty::setData(Json data) {
    _data = std::move(data);
    useState = BattleConst::instance_use_normal;
    pos.reset();
    rotationRad = 0;
    setHp(startingHp);
    resetLifeState();
    forgetSkills();
    _sKillSppedUpMap.clear();
    buildAttributes("1", {}, {});
}

}  // namespace cb
