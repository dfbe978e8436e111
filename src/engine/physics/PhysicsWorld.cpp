#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "engine/core/Numbers.h"
#include "engine/core/ScopedValue.h"
#include "engine/core/SpareBlocks.h"
#include "engine/scene/SceneObject.h"

namespace cb {

namespace {

constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;
/// Whatever time is asked for beyond this is dropped, so that no call can stall the frame.
constexpr float longestSimulation = 10;

/// Whether another piece of the same two colliders touches too.
bool hasTouchingSibling(b2Contact* contact) {
    const auto pairOf = [](b2Contact* of) {
        const uintptr_t a = of->GetFixtureA()->GetUserData().pointer;
        const uintptr_t b = of->GetFixtureB()->GetUserData().pointer;
        return std::pair(std::min(a, b), std::max(a, b));
    };
    for (b2ContactEdge* edge = contact->GetFixtureA()->GetBody()->GetContactList(); edge; edge = edge->next) {
        if (edge->contact != contact && edge->contact->IsTouching() && pairOf(edge->contact) == pairOf(contact)) {
            return true;
        }
    }
    return false;
}

/// Beyond its fixed scratch space, a step's islands take up to five lists at once (bodies, contacts, velocities,
/// positions and the stack of its search), as long as the world's bodies and contacts are many: spare blocks for
/// them, up to 256 KB (some 30,000 contacts or 20,000 bodies), are set aside with the world, so that a step whose
/// islands outgrow all before asks the system for nothing.
void setAsideStepScratch() {
    constexpr int listsAtOnce = 5;
    for (size_t bytes = 32; bytes <= 128 * 1024; bytes *= 2) SpareBlocks::setAside(bytes, listsAtOnce);
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    setAsideStepScratch();
    listenToSolver();
}

void PhysicsWorld::listenToSolver() {
    solver.SetContactListener(this);
    solver.SetContactFilter(this);
}

Collider2D& PhysicsWorld::colliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);  // NOLINT(*-int-to-ptr)
}

std::pair<Vec2, float> PhysicsWorld::placementOf(const SceneObject& object) {
    const Mat4& matrix = object.localToWorld();
    const bool isUpright = matrix[0].y == 0 && matrix[1].x == 0 && matrix[0].x > 0 && matrix[1].y > 0;
    return {Vec2(matrix[3]), isUpright ? 0 : object.eulerAngles().z * degreesToRadians};
}

void PhysicsWorld::simulate(float seconds) {
    if (_isSimulating || !(seconds > 0)) return;
    const ScopedValue simulating(_isSimulating, true);

    followScene();
    seconds = std::min(seconds, longestSimulation);
    const int steps = std::max(1, ceilToInt(seconds / Physics2D::longestStep));
    for (int i = 0; i < steps; ++i) {
        solver.Step(seconds / static_cast<float>(steps), velocityIterations, positionIterations);
        solverMilliseconds += solver.GetProfile().step;
    }
    moveObjects();
    deliverContacts();
}

void PhysicsWorld::renew() {
    if (solver.GetContactCount() > 0) return;
    // The colliders take their shapes again at the next step, on the new bodies. A wall's own body goes with it.
    colliders.forEach([](Collider2D& collider) { collider.detach(); });

    struct Moved {
        Rigidbody2D* owner;
        b2BodyDef definition;
        b2MassData mass;
    };
    std::vector<Moved> moved;
    moved.reserve(static_cast<size_t>(solver.GetBodyCount()));
    for (b2Body* body = solver.GetBodyList(); body; body = body->GetNext()) {
        auto* owner = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);  // NOLINT(*-int-to-ptr)
        if (!owner) continue;
        Moved& move = moved.emplace_back();
        move.owner = owner;
        b2BodyDef& definition = move.definition;
        definition.type = body->GetType();
        definition.position = body->GetPosition();
        definition.angle = body->GetAngle();
        definition.linearVelocity = body->GetLinearVelocity();
        definition.angularVelocity = body->GetAngularVelocity();
        definition.linearDamping = body->GetLinearDamping();
        definition.angularDamping = body->GetAngularDamping();
        definition.allowSleep = body->IsSleepingAllowed();
        definition.awake = body->IsAwake();
        definition.fixedRotation = body->IsFixedRotation();
        definition.bullet = body->IsBullet();
        definition.enabled = body->IsEnabled();
        definition.userData = body->GetUserData();
        definition.gravityScale = body->GetGravityScale();
        body->GetMassData(&move.mass);
    }

    const b2Vec2 gravity = solver.GetGravity();
    std::destroy_at(&solver);
    std::construct_at(&solver, gravity);
    listenToSolver();
    // The newest body leads the list, so the oldest is made first and the solver meets them in the same order.
    for (auto move = moved.rbegin(); move != moved.rend(); ++move) {
        move->owner->setSolverBody(solver.CreateBody(&move->definition));
        move->owner->_body->SetMassData(&move->mass);
    }
}

/// A walk of a whole list would have met them in that order, and the solver's results depend on the order in which
/// bodies are placed.
template <class T>
void PhysicsWorld::putInListOrder(std::vector<Handle<T>>& waiting) {
    std::erase_if(waiting, [](const Handle<T>& member) {
        if (member && member->_slot.listed()) return false;
        if (member) member->_isToFollow = false;
        return true;
    });
    std::ranges::sort(waiting, {}, [](const Handle<T>& member) { return member->_slot.index; });
}

void PhysicsWorld::followScene() {
    putInListOrder(_bodiesToFollow);
    for (size_t i = 0; i < _bodiesToFollow.size(); ++i) {
        _bodiesToFollow[i]->_isToFollow = false;
        _bodiesToFollow[i]->followObject();
    }
    _bodiesToFollow.clear();

    putInListOrder(_collidersToFollow);
    size_t kept = 0;
    for (size_t i = 0; i < _collidersToFollow.size(); ++i) {
        Collider2D& collider = *_collidersToFollow[i];
        collider.followObject();
        recount(collider);
        collider._isToFollow = collider.awaitsBody();
        if (collider._isToFollow) _collidersToFollow[kept++] = collider;
    }
    _collidersToFollow.resize(kept);
    // The solver looks for the moment of impact only where a moving body meets one that its pushes cannot move, a
    // wall or a body that moves itself: without any such, the search walks every contact of the step and finds none.
    solver.SetContinuousPhysics(_obstacles > 0);
}

void PhysicsWorld::follow(Rigidbody2D& body) {
    if (!std::exchange(body._isToFollow, true)) _bodiesToFollow.emplace_back(body);
}

void PhysicsWorld::follow(Collider2D& collider) {
    if (!std::exchange(collider._isToFollow, true)) _collidersToFollow.emplace_back(collider);
}

void PhysicsWorld::recount(Collider2D& collider) {
    const bool isObstacle = collider._slot.listed() && collider.isObstacle();
    if (isObstacle == collider._isCountedObstacle) return;
    collider._isCountedObstacle = isObstacle;
    _obstacles += isObstacle ? 1 : -1;
}

void PhysicsWorld::moveObjects() {
    // A crowd shares one parent, whose matrix is then inverted once.
    const SceneObject* lastParent = nullptr;
    Mat4 worldToParent;
    // The records lie in order, but a crowd's objects and the solver's bodies lie scattered in memory, and the step
    // has just pushed them out of the caches.
    constexpr size_t fetchAhead = 8;
    bodies.forEachFetchingAhead<fetchAhead>(
        [&](Rigidbody2D&, Rigidbody2D::Track& track) {
            if (const SceneObject* parent = track.object->parent(); parent != lastParent) {
                worldToParent = parent ? parent->worldToLocal() : Mat4();
                lastParent = parent;
            }
            track.moveObject(worldToParent);
        },
        [](const Rigidbody2D::Track& track) { track.prefetchForMove(); });
}

void PhysicsWorld::queue(b2Contact* contact, bool began) {
    Collider2D& a = colliderOf(contact->GetFixtureA());
    Collider2D& b = colliderOf(contact->GetFixtureB());
    const bool isOfManyPieces = a._fixtures.size() > 1 || b._fixtures.size() > 1;
    if (!isOfManyPieces || !hasTouchingSibling(contact)) _pending.push_back({a, b, began});
}

void PhysicsWorld::deliverContacts() {
    _delivering.clear();
    _delivering.swap(_pending);
    for (size_t i = 0; i < _delivering.size(); ++i) {
        const Contact contact = _delivering[i];
        if (!contact.a || !contact.b) continue;
        for (const auto& [own, other] : {std::pair(&*contact.a, &*contact.b), std::pair(&*contact.b, &*contact.a)}) {
            const Rigidbody2D* body = own->_rigidbody.get();
            tell(own->object(), *own, *other, contact.began);
            if (body && &body->object() != &own->object()) tell(body->object(), *own, *other, contact.began);
        }
    }
}

void PhysicsWorld::tell(const SceneObject& object, Collider2D& own, Collider2D& other, bool began) {
    const uint32_t slot = object.objectId().slot;
    ContactListener2D* listener = slot < _firstListeners.size() ? _firstListeners[slot] : nullptr;
    for (; listener && !_delivering.empty(); listener = listener->_nextOnObject) {
        if (listener->isLive()) began ? listener->onContactBegan(own, other) : listener->onContactEnded(own, other);
    }
}

void PhysicsWorld::discardPendingContacts() {
    _pending.clear();
    _delivering.clear();
}

void PhysicsWorld::startAfresh() {
    if (solver.GetBodyCount() > 0) return;
    renew();
    discardPendingContacts();
}

void PhysicsWorld::addListener(ContactListener2D& listener) {
    const uint32_t slot = listener.object().objectId().slot;
    if (slot >= _firstListeners.size()) _firstListeners.resize(size_t{slot} * 2 + 1);
    listener._nextOnObject = std::exchange(_firstListeners[slot], &listener);
}

void PhysicsWorld::removeListener(ContactListener2D& listener) {
    // The listener keeps its own link, so that a delivery under way goes on past it.
    ContactListener2D** link = &_firstListeners[listener.object().objectId().slot];
    while (*link != &listener) link = &(*link)->_nextOnObject;
    *link = listener._nextOnObject;
}

void PhysicsWorld::setLayersCollide(int layerA, int layerB, bool collide) {
    if (!Layers::maskOf(layerA) || !Layers::maskOf(layerB)) return;
    for (const auto& [row, column] : {std::pair(layerA, layerB), std::pair(layerB, layerA)}) {
        _ignoredLayers[row] &= ~Layers::maskOf(column);
        if (!collide) _ignoredLayers[row] |= Layers::maskOf(column);
    }
    colliders.forEach([](Collider2D& collider) {
        for (b2Fixture* fixture : collider._fixtures) fixture->Refilter();
    });
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return !(_ignoredLayers[colliderOf(a)._layer] & Layers::maskOf(colliderOf(b)._layer));
}

}  // namespace cb

// Box2D takes all its memory through these two, which a program may define for itself. A step takes what its fixed
// scratch space cannot hold (its islands, once a world holds some hundreds of bodies) and gives it back at the
// step's end, so the blocks come from the spare ones for the next step to take again: a steady battle then asks the
// system for nothing.
void* b2Alloc_Default(int32 size) {
    return cb::SpareBlocks::take(static_cast<size_t>(std::max(size, 1)));
}

void b2Free_Default(void* memory) {
    cb::SpareBlocks::giveBack(memory);
}
