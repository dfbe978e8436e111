#pragma once

#include "engine/core/LiveList.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace cb {

/// Lets the 2D physics move its object, in the world's x-y plane. The colliders on the object and on its descendants
/// give it its shape. Moving or turning the object moves the body at the next step; a step writes x and y back.
/// Values that are not finite are ignored.
class Rigidbody2D final : public Component {
public:
    enum class Type { Dynamic, Kinematic, Static };

    Type type() const { return _type; }
    void setType(Type type);

    /// While off, the body and its colliders are out of the world, but it keeps its velocity.
    bool simulated() const { return _simulated; }
    void setSimulated(bool simulated);

    /// Explicit: the colliders' areas play no part. Kept between 0.0001 and 1,000,000.
    float mass() const { return _mass; }
    void setMass(float mass);
    /// The share of the velocity that is lost in a second, roughly.
    float linearDrag() const { return _linearDrag; }
    void setLinearDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void setAngularDrag(float drag);
    float gravityScale() const { return _gravityScale; }
    void setGravityScale(float scale);
    bool freezeRotation() const { return _freezeRotation; }
    void setFreezeRotation(bool frozen);

    /// Units a second. Deactivating the object zeroes it.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    /// Changes the velocity at once, by `impulse` / mass, and wakes the body.
    void addImpulse(Vec2 impulse);

    bool isSleeping() const;
    void wakeUp();
    /// Asks for the memory that a push and a look at the object's place read beyond the component itself (the
    /// solver's body and the object's local position), without waiting for it: a walk over a crowd's bodies asks a
    /// few places ahead.
    void prefetchForPush() const;

    void describe(Fields& fields) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onPlaneChanged() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    void applySettings();
    void applyMass();
    void refreshPresence();
    void followObject();
    void moveObject(const Mat4& worldToParent);
    /// Asks for the memory that `moveObject` reads, a little before it runs.
    void prefetchForMove() const;
    /// Whether the step alone moved the object since its plane version was `seen`.
    bool hasMovedObjectAloneSince(uint32_t seen) const { return _movedTo - seen <= _movedTo - _movedFrom; }
    void reattachColliders();
    void followColliders();

    b2Body* _body = nullptr;
    LiveSlot _slot;
    uint32_t _seenTransform = 0;  ///< the object's plane version
    /// The object's plane versions before and after the steps that last moved it one after another, with nothing
    /// else moving or turning it: a collider on the object that had seen one of them has nothing to redo while the
    /// second holds.
    uint32_t _movedFrom = 0;
    uint32_t _movedTo = 0;
    bool _isToFollow = false;  ///< waiting for the world to bring it to its object
    Vec2 _seenPosition;
    float _seenAngle = 0;
    Vec2 _velocity;  ///< until there is a body
    Type _type = Type::Dynamic;
    float _mass = 1;
    float _linearDrag = 0;
    float _angularDrag = 0.05f;
    float _gravityScale = 1;
    bool _simulated = true;
    bool _freezeRotation = false;
};

}  // namespace cb
