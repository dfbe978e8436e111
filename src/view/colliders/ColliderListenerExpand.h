#pragma once

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/physics/Physics3D.h"

namespace cb {

/// One 3D contact or controller hit, as the listener's callbacks receive it. Owned by shared pointers.
struct ColliderHitRecord : Object {
    Handle<Collider3D> collider;  ///< the other collider
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

using ColliderDelege = Delegate<void(Collider3D*)>;
using CollisionDelege = Delegate<void(std::shared_ptr<ColliderHitRecord>)>;
using ControllerColliderDelege = Delegate<void(std::shared_ptr<ColliderHitRecord>)>;

/// Hands its object's 3D contact events to whoever set a callback, during the physics step.
class ColliderListenerExpand final : public ContactListener3D {
public:
    ColliderDelege onTriggerEnter;
    ColliderDelege onTriggerExit;
    ColliderDelege onTriggerStay;
    CollisionDelege onCollisionEnter;
    CollisionDelege onCollisionExit;
    CollisionDelege onCollisionStay;
    ControllerColliderDelege onControllerColliderHit;

    void destoryDelegate();

    void onTrigger(Phase phase, Collider3D& other) override;
    void onCollision(Phase phase, const Hit3D& hit) override;
    void onControllerHit(const Hit3D& hit) override;
};

}  // namespace cb
