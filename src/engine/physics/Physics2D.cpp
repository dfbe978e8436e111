/*
 * Hands world control to the single PhysicsWorld and builds the point and ray queries on its
 * solver. A query first brings moved objects into the solver, through overlapPoint, so it sees the
 * scene as it stands now and not as the last step left it. Fixtures are mapped back to colliders
 * and reduced to one result per collider, since a collider may own several pieces.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/core/Lists.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace cb {

namespace {

/// Stands in for an endless ray; any longer, and hit distances lose their precision.
constexpr float longestRay = 10000;

bool isOnLayers(const Collider2D& collider, uint32_t layerMask) {
    return Layers::maskOf(collider.object().layer()) & layerMask;
}

/// Keeps the nearest hit of each collider.
struct RayCollector final : b2RayCastCallback {
    RayCollector(std::vector<RayHit2D>& hits, float length, uint32_t layerMask)
        : hits(hits), length(length), layerMask(layerMask) {}

    // The solver reports fixtures in no fixed order, so a later report may be the nearer one.
    // Returning 1 keeps the ray at full length; returning the fraction would lose the colliders
    // behind. A fraction of 0.25 on a length of 8 gives distance 2.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        constexpr float goOn = 1;
        const RayHit2D hit{&PhysicsWorld::colliderOf(fixture), fromSolver(point), fraction * length};
        if (!isOnLayers(*hit.collider, layerMask)) return goOn;
        const auto earlier = std::ranges::find(hits, hit.collider, &RayHit2D::collider);
        if (earlier == hits.end()) {
            hits.push_back(hit);
        } else if (hit.distance < earlier->distance) {
            *earlier = hit;
        }
        return goOn;
    }

    std::vector<RayHit2D>& hits;
    float length;
    uint32_t layerMask;
};

}  // namespace

// A subclass that overrides this must call it too, or it never joins its object's list and hears
// no contacts.
void ContactListener2D::onEnable() {
    PhysicsWorld::instance().addListener(*this);
}

void ContactListener2D::onDisable() {
    PhysicsWorld::instance().removeListener(*this);
}

void Physics2D::simulate(float seconds) {
    PhysicsWorld::instance().simulate(seconds);
}

// The solver's contacts begin where bounding boxes overlap, so colliders that are merely close
// also hold this off.
void Physics2D::renewWorld() {
    PhysicsWorld::instance().renew();
}

// From inside a contact callback this also empties the round being delivered, which ends it there.
void Physics2D::discardPendingContacts() {
    PhysicsWorld::instance().discardPendingContacts();
}

void Physics2D::startAfresh() {
    PhysicsWorld::instance().startAfresh();
}

void Physics2D::setGravity(Vec2 gravity) {
    if (isInSolverRange(gravity)) PhysicsWorld::instance().solver.SetGravity(toSolver(gravity));
}

void Physics2D::setLayersCollide(int layerA, int layerB, bool collide) {
    PhysicsWorld::instance().setLayersCollide(layerA, layerB, collide);
}

void Physics2D::configure(const Json& settings) {
    const Json gravity = settings.find("gravity");
    if (gravity.isArray()) setGravity({gravity[0].asFloat(), gravity[1].asFloat()});

    const Json layers = settings.find("layers");
    for (int i = 0; i < layers.size(); ++i) Layers::setName(layers[i].asInt(), layers.keyAt(i));

    // Pairs are looked up by name, so the layers above must be named first.
    const Json ignored = settings.find("ignore");
    for (const Json pair : ignored) {
        const int layerA = Layers::find(pair[0].asString());
        const int layerB = Layers::find(pair[1].asString());
        if (layerA < 0 || layerB < 0) Console::error("the physics settings name an unknown layer: " + pair.dump());
        setLayersCollide(layerA, layerB, false);
    }
}

std::vector<Collider2D*> Physics2D::overlapPoint(Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> found;
    if (!isInSolverRange(point)) return found;
    PhysicsWorld& world = PhysicsWorld::instance();
    world.followScene();
    // The box has no extent and only gathers candidates; TestPoint then decides on the exact
    // shape.
    world.forEachNear({toSolver(point), toSolver(point)}, [&](b2Fixture* fixture) {
        Collider2D* collider = &PhysicsWorld::colliderOf(fixture);
        if (isOnLayers(*collider, layerMask) && fixture->TestPoint(toSolver(point)) && !contains(found, collider)) {
            found.push_back(collider);
        }
    });
    return found;
}

std::vector<RayHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float length, uint32_t layerMask) {
    std::vector<RayHit2D> hits;
    // The solver's ray does not report a shape that its origin lies in, so those are added here.
    // The call also runs followScene, which the cast below relies on.
    for (Collider2D* covering : overlapPoint(origin, layerMask)) hits.push_back({covering, origin, 0});

    length = std::clamp(length, 0.0f, longestRay);
    const Vec2 end = origin + normalizedOrZero(direction) * length;
    // With a zero direction or length both ends meet, and the solver cannot cast such a ray; just
    // the covering colliders are returned.
    if (isInSolverRange(origin) && isInSolverRange(end) && glm::distance(origin, end) > b2_linearSlop) {
        RayCollector collector(hits, length, layerMask);
        PhysicsWorld::instance().solver.RayCast(&collector, toSolver(origin), toSolver(end));
    }
    std::ranges::stable_sort(hits, {}, &RayHit2D::distance);
    return hits;
}

double Physics2D::solverMilliseconds() {
    return PhysicsWorld::instance().solverMilliseconds;
}

void registerPhysicsComponents() {
    ComponentTypes::add<Rigidbody2D>("Rigidbody2D");
    ComponentTypes::add<Collider2D>("Collider2D");
    ComponentTypes::add<CircleCollider2D>("CircleCollider2D");
    ComponentTypes::add<BoxCollider2D>("BoxCollider2D");
    ComponentTypes::add<PolygonCollider2D>("PolygonCollider2D");
    ComponentTypes::add<Collider3D>("Collider3D");
    ComponentTypes::add<BoxCollider3D>("BoxCollider3D");
    ComponentTypes::add<SphereCollider3D>("SphereCollider3D");
    ComponentTypes::add<CharacterController>("CharacterController");
}

}  // namespace cb
