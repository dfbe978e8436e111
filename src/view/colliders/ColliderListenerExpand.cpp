/*
 * Forwards trigger, collision and controller events to the matching callback field, if one is set.
 * Triggers pass the collider itself, while the other two pass a new record built from the hit.
 */
#include "view/colliders/ColliderListenerExpand.h"

namespace cb {
namespace {

// Each event gets its own record, so a callback may keep it after the hit it was copied from is
// gone.
std::shared_ptr<ColliderHitRecord> recordOf(const Hit3D& hit) {
    auto record = std::make_shared<ColliderHitRecord>();
    record->collider = hit.collider;
    record->point = hit.point;
    record->normal = hit.normal;
    record->distance = hit.distance;
    return record;
}

// Returns a reference to one of the three fields, in the order enter, stay, exit. Any phase other
// than Enter and Stay selects exit.
template <class D>
D& byPhase(ContactListener3D::Phase phase, D& enter, D& stay, D& exit) {
    using Phase = ContactListener3D::Phase;
    return phase == Phase::Enter ? enter : phase == Phase::Stay ? stay : exit;
}

}  // namespace

void ColliderListenerExpand::destoryDelegate() {
    onTriggerEnter = onTriggerExit = onTriggerStay = nullptr;
    onCollisionEnter = onCollisionExit = onCollisionStay = nullptr;
    onControllerColliderHit = nullptr;
}

void ColliderListenerExpand::onTrigger(Phase phase, Collider3D& other) {
    // A copy: the callback may clear the fields.
    const ColliderDelege callback = byPhase(phase, onTriggerEnter, onTriggerStay, onTriggerExit);
    if (callback) callback(&other);
}

void ColliderListenerExpand::onCollision(Phase phase, const Hit3D& hit) {
    // Copied for the same reason as in onTrigger. The record is built only when a callback is set,
    // which spares the allocation otherwise.
    const CollisionDelege callback = byPhase(phase, onCollisionEnter, onCollisionStay, onCollisionExit);
    if (callback) callback(recordOf(hit));
}

void ColliderListenerExpand::onControllerHit(const Hit3D& hit) {
    const ControllerColliderDelege callback = onControllerColliderHit;
    if (callback) callback(recordOf(hit));
}

}  // namespace cb
