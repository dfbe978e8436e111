#pragma once

// The inside of `Physics2D`. Only the physics module's own sources include this.

#include <array>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/LiveList.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace cb {

inline b2Vec2 toSolver(Vec2 v) {
    return {v.x, v.y};
}

inline Vec2 fromSolver(b2Vec2 v) {
    return {v.x, v.y};
}

/// Positions, sizes and velocities beyond this are kept from the solver, whose squares of them would overflow.
inline constexpr float solverRange = 1e6f;

/// False for NaN too.
inline bool isInSolverRange(Vec2 v) {
    return std::abs(v.x) <= solverRange && std::abs(v.y) <= solverRange;
}

/// Keeps the solver's world in step with the scene, and queues its contacts until they can be acted on.
class PhysicsWorld final : private b2ContactListener, private b2ContactFilter {
public:
    /// Inline, since a walk over a crowd asks for it a few times for each body.
    static PhysicsWorld& instance() {
        static auto& world = *new PhysicsWorld;  // never freed, like the scene whose components point into it
        return world;
    }

    b2World solver{{0, 0}};
    LiveList<Rigidbody2D, Rigidbody2D::Track> bodies;
    LiveList<Collider2D> colliders;
    double solverMilliseconds = 0;

    static Collider2D& colliderOf(b2Fixture* fixture);
    /// Where an object stands in the plane, and its angle in radians.
    static std::pair<Vec2, float> placementOf(const SceneObject& object);

    void simulate(float seconds);
    /// See `Physics2D::renewWorld`.
    void renew();
    /// Brings every body and collider to where its object is. Only those that were told to `follow` have anything
    /// to do.
    void followScene();
    /// Has the next `followScene` bring the body, or the collider, to its object: the object moved or changed its
    /// layer, or the body or the collider changed.
    void follow(Rigidbody2D& body);
    void follow(Collider2D& collider);
    /// Counts the collider among the obstacles, which need the search for the moment of impact, while it is one.
    void recount(Collider2D& collider);
    void discardPendingContacts();
    /// Starts the solver's world anew once the scene has gone: nothing of an earlier run's bodies, contacts or
    /// broad phase then decides the order in which a later run's contacts are found.
    void startAfresh();
    void setLayersCollide(int layerA, int layerB, bool collide);
    /// Calls `visit(b2Fixture*)` for every fixture whose bounds may meet the box.
    template <class Visitor>
    void forEachNear(const b2AABB& box, Visitor visit);

    void addListener(ContactListener2D& listener);
    void removeListener(ContactListener2D& listener);

private:
    struct Contact {
        Handle<Collider2D> a, b;
        bool began;
    };

    PhysicsWorld();

    void listenToSolver();
    /// Leaves out what left the world's lists since, and puts the rest in their lists' order.
    template <class T>
    static void putInListOrder(std::vector<Handle<T>>& waiting);
    void moveObjects();
    void deliverContacts();
    void tell(const SceneObject& object, Collider2D& own, Collider2D& other, bool began);
    void queue(b2Contact* contact, bool began);

    void BeginContact(b2Contact* contact) override { queue(contact, true); }
    void EndContact(b2Contact* contact) override { queue(contact, false); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    std::array<uint32_t, Layers::count> _ignoredLayers{};
    std::vector<Handle<Rigidbody2D>> _bodiesToFollow;
    std::vector<Handle<Collider2D>> _collidersToFollow;
    int _obstacles = 0;
    std::vector<Contact> _pending;
    std::vector<Contact> _delivering;
    /// By the id slot of their object. A crowd makes hundreds of contacts a step, too many to search components for.
    std::vector<ContactListener2D*> _firstListeners;
    bool _isSimulating = false;
};

template <class Visitor>
void PhysicsWorld::forEachNear(const b2AABB& box, Visitor visit) {
    struct Query final : b2QueryCallback {
        explicit Query(Visitor& visit) : visit(visit) {}
        bool ReportFixture(b2Fixture* fixture) override {
            visit(fixture);
            return true;
        }
        Visitor& visit;
    } query(visit);
    solver.QueryAABB(&query, box);
}

}  // namespace cb
