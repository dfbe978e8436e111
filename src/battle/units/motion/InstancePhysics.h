#pragma once

#include "battle/core/BattleFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/Rigidbody2D.h"

namespace cb {

class CircleCollider2D;
class PhysicsBehaviour;

/// Ties a role to its 2D rigid body and steers it by impulses. The physics plane is the ground, in world units:
/// a body's y is its role's depth.
class alignas(cacheLine) InstancePhysics {
public:
    static inline const Vec2 originSpeed{0, 0};

    void setData(InstanceLogical& instance);
    /// Makes the body report its contacts to the battle.
    void initBehaviour();
    /// Stops the body and lets go of it, until the next `setData`.
    void release();
    void activityBody(bool simulated);

    /// One frame of chasing `role`.
    void moveToTargetRole(const InstanceLogical* role);
    /// The stages of `fetchForChase`.
    static constexpr int chaseFetchStages = 1 + Rigidbody2D::Reach::fetchStages;
    /// Asks, without waiting, for one stage of the memory that a frame of the chase and of following the body reads
    /// for `chaser`: its own fields and its binding, which lives beside them (stage 0), the world's record of its
    /// body, and last the solver's body and the object's place. Each stage reads what the stages before it asked
    /// for.
    static void fetchForChase(const InstanceLogical& chaser, int stage);
    /// Aims `force` at the main car.
    void recountVelocity();
    void applyForce();
    void addImpulse(Vec2 impulse) const {
        if (body) body->addImpulse(impulse);
    }
    /// One frame of car steering, towards `ang` in radians.
    void moveByAngle(float ang, float speed);
    void updateFriction();
    void resetSpeed();
    /// Zero without a body.
    Vec2 velocity() const;
    /// The body's object; null without a body.
    SceneObject* bodyObject() const { return _reach.object(); }

    /// One step of a knock-up hop.
    void checkDoJump();
    /// Squashes a light role, `frame` frames after a car hit it.
    void adjustScaleByHitFly(int frame);

    // What a frame of the chase reads comes first, on the binding's one cache line.
    InstanceLogical* bindRole = nullptr;
    BattleLogicalControler* controler = nullptr;
    Vec2 force;                  ///< the impulse of one frame
    bool isResetPosUse = false;  ///< the role strayed, and waits for the waves to place it again

private:
    /// `body`, reached each frame of the chase without reading the body's own memory.
    Rigidbody2D::Reach _reach;

public:
    Handle<Rigidbody2D> body;
    Handle<CircleCollider2D> collider;
    Handle<PhysicsBehaviour> physicsBehaviour;

private:
    void bindBody(SceneObject& node);
    Vec2 offsetTo(const InstanceBasic& target) const;
    void reaim(Rigidbody2D& rigidbody, const InstanceLogical& target, int sinceHit);
    bool insidePlayArea(Vec2 toCar) const;
    bool handBackIfStray(Vec2 toCar);
    Vec2 chaseDirection(Vec2 toCar) const;
};

}  // namespace cb
