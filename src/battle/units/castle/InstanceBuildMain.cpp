/*
 * Adds an energy store to a building, read from the global rule when its data loads, and makes the
 * whole view its rotating part.
 */
#include "battle/units/castle/InstanceBuildMain.h"

#include "engine/scene/SceneObject.h"
#include "framework/config/GlobalParamsFunc.h"

namespace cb {

void InstanceBuildMain::setData(Json data) {
    InstanceBuild::setData(std::move(data));
    // [maximum, at the start, milliseconds, regained in that time]
    const Json rule = GlobalParamsFunc::instance().getDataArray("towerWarEnergy");
    _maxEnergy = static_cast<float>(rule[0].asInt());
    baseEnergy = rule[1].asInt();
    const float period = rule[2].asFloat();
    // Regained energy per second: 5 in 2000 ms gives 2.5. A period of zero means no regain and
    // avoids the division.
    energyResumeValue = period == 0 ? 0 : rule[3].asFloat() / period * 1000;
    beHitGetEnergy = 0;
}

void InstanceBuildMain::initRotateTransform() {
    rotateTransform = viewNode();
}

void InstanceBuildMain::startDoDiedPerformance() {
    playAction(BattleConst::LABEL_DEAD, {.force = true});
}

}  // namespace cb
