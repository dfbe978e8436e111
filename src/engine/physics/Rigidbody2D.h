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

    /// What the step's write-back reads and writes of a body each frame. The world keeps it beside the body in its
    /// list of bodies, so that the write-back walks a crowd's records in order; the body keeps its own copy while it
    /// is out of the world.
    struct Track {
        b2Body* solverBody = nullptr;
        SceneObject* object = nullptr;
        Vec2 seenPosition;
        float seenAngle = 0;
        uint32_t seenTransform = 0;  ///< the object's plane version
        /// The object's plane versions before and after the steps that last moved it one after another, with nothing
        /// else moving or turning it: a collider on the object that had seen one of them has nothing to redo while
        /// the second holds.
        uint32_t movedFrom = 0;
        uint32_t movedTo = 0;
        bool freezeRotation = false;

        /// Whether the step alone moved the object since its plane version was `seen`.
        bool hasMovedObjectAloneSince(uint32_t seen) const { return movedTo - seen <= movedTo - movedFrom; }
        /// Writes the solver body's place back to the object.
        void moveObject(const Mat4& worldToParent);
        /// Asks for the memory that `moveObject` reads beyond the record, a little before it runs.
        void prefetchForMove() const;
    };

    Track& track();
    const Track& track() const;
    void setSolverBody(b2Body* body);
    void applySettings();
    void applyMass();
    void refreshPresence();
    void followObject();
    void reattachColliders();
    void followColliders();

    // What a push reads first, together.
    b2Body* _body = nullptr;
    Vec2 _velocity;  ///< until there is a body
    Type _type = Type::Dynamic;
    float _mass = 1;
    LiveSlot _slot;
    bool _isToFollow = false;  ///< waiting for the world to bring it to its object
    float _linearDrag = 0;
    float _angularDrag = 0.05f;
    float _gravityScale = 1;
    bool _simulated = true;
    bool _freezeRotation = false;
    Track _parked;  ///< while out of the world
};

}  // namespace cb
