/*
 * Passes contacts of the bound role's body to the position controller, after looking up the other
 * object's battle instance by its object id; contacts with unknown objects are dropped.
 */
#include "battle/units/motion/PhysicsBehaviour.h"

#include "battle/core/BattleLogicalControler.h"
#include "battle/units/layers/InstanceBasic.h"
#include "battle/world/map/PositionControler.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"

namespace cb {

void PhysicsBehaviour::onContactBegan(Collider2D& /*own*/, Collider2D& other) {
    if (InstanceBasic* touched = ownerOf(other))
        bindInstance->controler->posControler->onCollision(bindInstance, touched);
}

void PhysicsBehaviour::onContactEnded(Collider2D& /*own*/, Collider2D& other) {
    if (InstanceBasic* left = ownerOf(other))
        bindInstance->controler->posControler->onExitCollision(bindInstance, left);
}

InstanceBasic* PhysicsBehaviour::ownerOf(const Collider2D& collider) const {
    // This null check also covers both callers, which use bindInstance only once an owner is
    // found.
    return bindInstance ? bindInstance->controler->getInstanceByInsId(collider.object().id()) : nullptr;
}

}  // namespace cb
