/*
 * Sets up a castle unit whose type and model mark it as a home, and which cannot move once its
 * data is loaded.
 */
#include "battle/units/castle/InstanceHome.h"

namespace cb {

InstanceHome::InstanceHome(BattleLogicalControler* controler) : InstanceLogical(controler) {
    lifeType = BattleConst::LIFE_HOME;
    classModel = BattleConst::model_home;
    lifeSortKind = BattleConst::life_sort_home;
}

void InstanceHome::setData(Json data) {
    InstanceLogical::setData(std::move(data));
    isCanMove = false;
}

}  // namespace cb
