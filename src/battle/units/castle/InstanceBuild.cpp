/*
 * Sets a monster up as a building that stands still: the constructor gives it its kinds, and
 * loading the data takes its movement away.
 */
#include "battle/units/castle/InstanceBuild.h"

#include "engine/scene/SceneObject.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

InstanceBuild::InstanceBuild(BattleLogicalControler* controler) : InstanceMonster(controler) {
    lifeType = BattleConst::LIFE_Build;
    classModel = BattleConst::model_role;
    lifeSortKind = BattleConst::life_sort_home;
}

void InstanceBuild::setData(Json data) {
    InstanceMonster::setData(std::move(data));
    // Set after the base call, so it stands whatever the base made of the data.
    isCanMove = false;
}

void InstanceBuild::initRotateTransform() {
    constexpr std::array firstChildren{0, 0};
    rotateTransform = ViewTools::getChildTransByDepth(viewNode(), firstChildren);
}

}  // namespace cb
