/*
 * Ties an object in the scene to a Box2D body and carries settings, pushes and placement between
 * them. What a step or a push needs sits in a `Track`, which moves into the world's list while the
 * body takes part and back to `_parked` when it leaves, so code here reaches it through `track()`.
 * Placement flows both ways: `followObject` takes the object's place to the solver, and
 * `Track::moveObject` writes the solver's result back. Both record what they saw in the `seen`
 * fields, which is how each skips work that is already done.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Fields.h"

namespace cb {

namespace {

constexpr float leastMass = 0.0001f;
constexpr float greatestMass = 1e6f;

// NaN and infinity leave the setting as it was, while finite values are clamped: a mass of 0
// becomes 0.0001.
void assignWithin(float& setting, float value, float least, float greatest) {
    if (std::isfinite(value)) setting = std::clamp(value, least, greatest);
}

}  // namespace

void Rigidbody2D::setType(Type type) {
    _type = type;
    applySettings();
    followColliders();  // whether they stand in the way of what moves
}

void Rigidbody2D::setSimulated(bool simulated) {
    _simulated = simulated;
    refreshPresence();
}

void Rigidbody2D::setMass(float mass) {
    assignWithin(_mass, mass, leastMass, greatestMass);
    applyMass();
}

void Rigidbody2D::setLinearDrag(float drag) {
    assignWithin(_linearDrag, drag, 0, solverRange);
    applySettings();
}

void Rigidbody2D::setAngularDrag(float drag) {
    assignWithin(_angularDrag, drag, 0, solverRange);
    applySettings();
}

void Rigidbody2D::setGravityScale(float scale) {
    assignWithin(_gravityScale, scale, -solverRange, solverRange);
    applySettings();
}

void Rigidbody2D::setFreezeRotation(bool frozen) {
    _freezeRotation = frozen;
    applySettings();
}

Vec2 Rigidbody2D::velocity() const {
    return _body ? fromSolver(_body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (!isFinite(velocity)) return;
    _velocity = glm::clamp(velocity, -solverRange, solverRange);
    if (_body) _body->SetLinearVelocity(toSolver(_velocity));
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    if (_body) return track().push(impulse);
    // With no solver body yet, pushes add up in `_velocity`, which `onCreate` hands over: at mass
    // 2, an impulse of (4, 0) adds (2, 0).
    if (_type == Type::Dynamic) setVelocity(_velocity + (1 / _mass) * impulse);
}

void Rigidbody2D::Track::push(Vec2 impulse) {
    if (!isDynamic) return;
    const Vec2 velocity = fromSolver(solverBody->GetLinearVelocity()) + (1 / mass) * impulse;
    if (isFinite(velocity)) solverBody->SetLinearVelocity(toSolver(glm::clamp(velocity, -solverRange, solverRange)));
    // Box2D wakes a body by itself only for a velocity other than zero, so a push that brings it
    // exactly to rest needs this.
    solverBody->SetAwake(true);
}

bool Rigidbody2D::Reach::reaches() const {
    return find() || _body;
}

void Rigidbody2D::Reach::addImpulse(Vec2 impulse) const {
    if (Track* track = find()) return track->push(impulse);
    if (Rigidbody2D* body = _body.get()) body->addImpulse(impulse);
}

SceneObject* Rigidbody2D::Reach::object() const {
    if (const Track* track = find()) return track->object;
    const Rigidbody2D* body = _body.get();
    return body ? &body->object() : nullptr;
}

void Rigidbody2D::Reach::prefetch(int stage) const {
    auto& bodies = PhysicsWorld::instance().bodies;
    if (stage == 0) return bodies.prefetchBeside(_place);
    // Stage 1 reads the record that stage 0 asked for, so it should come some time later. The
    // owner is not compared here: an outdated place merely fetches memory for another body.
    if (const Track* track = bodies.besideAt(_place)) {
        cb::prefetch(track->solverBody, sizeof(b2Body));  // its type, flags, velocity and time asleep
        track->object->prefetchLocalPosition();
    }
}

// Tries the remembered place first and accepts it only if the record's owner matches; generation 0
// never passes. Otherwise it goes through the handle and remembers the new place. Null means gone
// or not listed, and `addImpulse` and `object` then fall back to the handle.
Rigidbody2D::Track* Rigidbody2D::Reach::find() const {
    auto& bodies = PhysicsWorld::instance().bodies;
    Track* track = bodies.besideAt(_place);
    if (track && track->owner == _body.id() && _body.id().generation != 0) return track;
    Rigidbody2D* body = _body.get();
    if (!body || !body->_slot.listed()) return nullptr;
    _place = body->_slot.index;
    return &body->track();
}

bool Rigidbody2D::isSleeping() const {
    return _body && !_body->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (_body) _body->SetAwake(true);
}

void Rigidbody2D::describe(Fields& fields) {
    fields("bodyType", _type, {"dynamic", "kinematic", "static"});
    fields("simulated", _simulated);
    fields("mass", _mass);
    fields("linearDrag", _linearDrag);
    fields("angularDrag", _angularDrag);
    fields("gravityScale", _gravityScale);
    fields("freezeRotation", _freezeRotation);
}

void Rigidbody2D::onCreate() {
    // Through the setters, for a template's values have not been bounded yet.
    setMass(_mass);
    setLinearDrag(_linearDrag);
    setAngularDrag(_angularDrag);
    setGravityScale(_gravityScale);

    b2BodyDef definition;
    // Disabled until `followObject` has put it where its object is, or it would take part in a
    // step at the solver's origin.
    definition.enabled = false;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _parked.owner = objectId();
    _parked.object = &object();
    setSolverBody(PhysicsWorld::instance().solver.CreateBody(&definition));
    applySettings();
    // The new solver body starts at rest, so the velocity gathered before it existed is handed
    // over here.
    setVelocity(_velocity);
    reattachColliders();
}

void Rigidbody2D::onEnable() {
    object().addPlaneWatcher(*this);
    refreshPresence();
}

void Rigidbody2D::onDisable() {
    object().removePlaneWatcher(*this);
    refreshPresence();
    // Only deactivation clears the motion; `setSimulated(false)` goes through `refreshPresence`
    // alone and so keeps it.
    setVelocity({});
    _body->SetAngularVelocity(0);
}

void Rigidbody2D::onPlaneChanged() {
    PhysicsWorld::instance().follow(*this);
}

void Rigidbody2D::onDestroy() {
    // The colliders let go while the solver body still exists. Both pointers to it are then
    // cleared before it is destroyed, so that nothing called back during `DestroyBody` reaches it
    // through them.
    reattachColliders();
    b2Body* body = _body;
    setSolverBody(nullptr);
    PhysicsWorld::instance().solver.DestroyBody(body);
}

Rigidbody2D::Track& Rigidbody2D::track() {
    static_assert(sizeof(Track) + sizeof(Rigidbody2D*) <= cacheLine, "a body's entry in the world's list is one line");
    return _slot.listed() ? PhysicsWorld::instance().bodies.beside(_slot) : _parked;
}

const Rigidbody2D::Track& Rigidbody2D::track() const {
    return _slot.listed() ? PhysicsWorld::instance().bodies.beside(_slot) : _parked;
}

void Rigidbody2D::setSolverBody(b2Body* body) {
    _body = body;
    track().solverBody = body;
}

void Rigidbody2D::applySettings() {
    track().isDynamic = _type == Type::Dynamic;
    track().freezeRotation = _freezeRotation;
    if (!_body) return;
    _body->SetType(_type == Type::Dynamic ? b2_dynamicBody : _type == Type::Static ? b2_staticBody : b2_kinematicBody);
    _body->SetLinearDamping(_linearDrag);
    _body->SetAngularDamping(_angularDrag);
    _body->SetGravityScale(_gravityScale);
    _body->SetFixedRotation(_freezeRotation);
    // Has to come last: in Box2D, changing the type or the fixed rotation recomputes the mass from
    // the fixtures, which would replace the explicit one.
    applyMass();
}

void Rigidbody2D::applyMass() {
    track().mass = _mass;
    if (!_body) return;
    // The mass is spread evenly over the colliders, and turns about the object's own origin.
    float area = 0;
    float inertia = 0;
    for (b2Fixture* fixture = _body->GetFixtureList(); fixture && !_freezeRotation; fixture = fixture->GetNext()) {
        b2MassData piece;
        // At density 1 a piece's mass is its area. A centred 2 by 2 box has area 4 and inertia
        // 8/3, so a body of mass 3 gets 3 * (8/3) / 4 = 2.
        fixture->GetShape()->ComputeMass(&piece, 1);
        area += piece.mass;
        inertia += piece.I;
    }
    // With frozen rotation or no area the inertia is 0, which Box2D takes as a body that no torque
    // can turn; the test also avoids dividing by zero.
    const b2MassData mass{_mass, {0, 0}, area > 0 ? _mass * (inertia / area) : 0};
    _body->SetMassData(&mass);
}

void Rigidbody2D::refreshPresence() {
    if (!_body) return;
    // The body enters the solver at the next step, by when its object stands where it is meant to.
    PhysicsWorld& world = PhysicsWorld::instance();
    if (isLive() && _simulated) {
        world.bodies.add(*this, _slot, _parked);
        return world.follow(*this);
    }
    // Copied back before the removal, since the listed record goes with the entry and `track()`
    // answers with `_parked` from then on.
    if (_slot.listed()) _parked = world.bodies.beside(_slot);
    world.bodies.remove(_slot);
    _body->SetEnabled(false);
}

void Rigidbody2D::followObject() {
    Track& seen = track();
    const bool isEntering = !_body->IsEnabled();
    // An entering body skips both shortcuts, for it must be enabled even if its object has not
    // moved since it left.
    if (!isEntering && object().planeVersion() == seen.seenTransform) return;
    seen.seenTransform = object().planeVersion();

    const auto [position, angle] = PhysicsWorld::placementOf(object());
    // The solver keeps the last good placement, and an entering body stays disabled. The version
    // is already noted, so a body that is in the world tries again only once the object changes.
    if (!isInSolverRange(position) || !std::isfinite(angle)) return;
    // A new version with the same x, y and angle, as after a change of depth alone, does not wake
    // the body.
    if (!isEntering && position == seen.seenPosition && angle == seen.seenAngle) return;
    seen.seenPosition = position;
    seen.seenAngle = angle;
    _body->SetTransform(toSolver(position), angle);
    _body->SetEnabled(true);
    _body->SetAwake(true);
}

void Rigidbody2D::Track::moveObject(const Mat4& worldToParent) {
    const Vec2 position = fromSolver(solverBody->GetPosition());
    const bool hasTurned = !freezeRotation && solverBody->GetAngle() != seenAngle;
    if (!solverBody->IsEnabled() || (position == seenPosition && !hasTurned)) return;

    SceneObject& moved = *object;
    const uint32_t before = moved.planeVersion();
    // A crowd's depths have changed since its matrices were last worked out; only the one that is written matters.
    Vec3 local = transformPoint(worldToParent, Vec3(position, moved.peekPosition().z));
    // These two entries are what world x and y add to the local z. When both are 0, a move in the
    // plane cannot alter the depth.
    const bool isParentFlat = worldToParent[0].z == 0 && worldToParent[1].z == 0;
    if (isParentFlat) local.z = moved.localPosition().z;  // exactly, or it would creep
    // Unturned, neither the body nor a collider on the object has anything to redo for it.
    if (hasTurned) {
        moved.setLocalPosition(local);
        moved.setEulerAngles(Vec3(Vec2(moved.eulerAngles()), solverBody->GetAngle() * radiansToDegrees));
    } else {
        moved.setLocalPositionUnwatched(local);
    }

    // Noting the version that this write produced keeps `followObject` from taking the step's own
    // move for one made by the scene.
    seenTransform = moved.planeVersion();
    // Steps from version 7 to 8 and from 8 to 9 leave the range 7 to 9, so a collider that saw 7
    // or 8 has nothing to redo. If something else made it 10 in between, the range restarts at 10.
    // A turn empties it, since colliders must then follow.
    if (hasTurned || before != movedTo) movedFrom = hasTurned ? seenTransform : before;
    movedTo = seenTransform;
    // Its matrix waits for whoever reads it next: for a crowd, mostly nobody before the next step moves it again.
    seenPosition = Vec2(moved.peekPosition());
    if (hasTurned) seenAngle = PhysicsWorld::placementOf(moved).second;
}

void Rigidbody2D::followColliders() {
    if (!_body) return;
    for (b2Fixture* fixture = _body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        PhysicsWorld::instance().follow(PhysicsWorld::colliderOf(fixture));
    }
}

void Rigidbody2D::Track::prefetchForMove() const {
    constexpr size_t solverBodyRead = 64;  ///< its flags, transform and angle
    prefetch(solverBody, solverBodyRead);
    // A move reads the object's first line alone: asking for all of it would keep the lines of the records further
    // on waiting.
    prefetch(object, cacheLine);
}

// Descendants are included because their colliders may belong to this body's shape. It runs both
// after the solver body is made and before it is destroyed.
void Rigidbody2D::reattachColliders() {
    object().forEachInTree(
        [](SceneObject& part) { part.forEachComponent<Collider2D>([](Collider2D& collider) { collider.detach(); }); });
}

}  // namespace cb
