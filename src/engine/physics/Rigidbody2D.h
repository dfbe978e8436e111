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

private:
    struct Track;

public:
    /// Reaches a body in the world through the world's own record of it, which holds what a push and a look at the
    /// object's place read: found where it was found last in the world's list, and checked against the body's id, so
    /// that a walk that pushes a crowd each frame reads neither the body's memory nor its handle's entry. Where the
    /// record has moved, or the body is out of the world, it goes through the handle as usual.
    class Reach {
    public:
        Reach() = default;
        explicit Reach(Rigidbody2D& body) : _body(body) {}

        /// Whether the body is still there.
        bool reaches() const;
        /// As the body's `addImpulse`; nothing once it is gone.
        void addImpulse(Vec2 impulse) const;
        /// Null once the body is gone.
        SceneObject* object() const;
        /// The stages of `prefetch`.
        static constexpr int fetchStages = 2;
        /// Asks, without waiting, for the world's record of the body (stage 0), and then for what a push and a look
        /// at the object's place read through it (stage 1): the solver's body and the object's local position.
        void prefetch(int stage) const;

    private:
        Track* find() const;

        Handle<Rigidbody2D> _body;
        mutable int _place = -1;  ///< where in the world's list the body's record was found last
    };

    void describe(Fields& fields) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onPlaneChanged() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    /// What the step's write-back and a push read and write of a body each frame. The world keeps it beside the body
    /// in its list of bodies, so that the write-back walks a crowd's records in order; the body keeps its own copy
    /// while it is out of the world. The body's settings here follow its own.
    struct Track {
        ObjectId owner;  ///< the body's
        b2Body* solverBody = nullptr;
        SceneObject* object = nullptr;
        float mass = 1;
        Vec2 seenPosition;
        float seenAngle = 0;
        uint32_t seenTransform = 0;  ///< the object's plane version
        /// The object's plane versions before and after the steps that last moved it one after another, with nothing
        /// else moving or turning it: a collider on the object that had seen one of them has nothing to redo while
        /// the second holds.
        uint32_t movedFrom = 0;
        uint32_t movedTo = 0;
        bool isDynamic = true;
        bool freezeRotation = false;

        /// Whether the step alone moved the object since its plane version was `seen`.
        bool hasMovedObjectAloneSince(uint32_t seen) const { return movedTo - seen <= movedTo - movedFrom; }
        /// Writes the solver body's place back to the object.
        void moveObject(const Mat4& worldToParent);
        /// See `Rigidbody2D::addImpulse`.
        void push(Vec2 impulse);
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
