/*
 * Turns colliders into Box2D fixtures. Setters and scene events mostly just mark the shape stale
 * or ask the world to follow the collider; `followObject` then does the work. It attaches to the
 * body of the nearest rigidbody, or to a static body of its own, and rebuilds the shape when its
 * place in that body has changed. To rebuild, the subclass's `outline` gives circles and convex
 * polygons in the object's space, `place` carries them into the body's space and drops unusable
 * ones, and `writeShape` fills in the solver's shapes.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/Lists.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Fields.h"

namespace cb {

namespace {

using Piece = Collider2D::Piece;

/// A shorter edge or radius makes a piece that the solver cannot work with.
constexpr float leastExtent = 0.001f;
/// A place relative to the body that differs by less is rounding noise.
constexpr float placementTolerance = 0.0002f;

// Positive when `b` lies anticlockwise of `a`.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Positive for anticlockwise corners.
float doubleArea(std::span<const Vec2> corners) {
    float sum = 0;
    // Sums a fan of triangles from corner 0. An anticlockwise unit square gives 1 + 1 = 2, twice
    // its area; fewer than three corners give 0.
    for (size_t i = 2; i < corners.size(); ++i) sum += cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    return sum;
}

/// Carries the piece into the body's space. False when nothing usable is left of it.
bool place(Piece& piece, const glm::mat3x2& toBody, Vec2 offset) {
    // A circle has a count of 0 but keeps its centre in the first corner, so at least one is
    // carried over.
    const std::span corners(piece.corners, std::max(piece.cornerCount, 1));
    for (Vec2& corner : corners) corner = toBody * Vec3(corner + offset, 1);
    if (!std::ranges::all_of(corners, isInSolverRange)) return false;
    if (piece.cornerCount == 0) {
        // A circle stays a circle under uneven scale and takes the larger one: radius 1 scaled by
        // 2 and 3 becomes 3.
        piece.radius *= std::max(glm::length(toBody[0]), glm::length(toBody[1]));
        return piece.radius >= leastExtent && piece.radius <= solverRange;
    }
    for (size_t i = 0; i < corners.size(); ++i) {
        if (glm::distance(corners[i], corners[(i + 1) % corners.size()]) < leastExtent) return false;
    }
    // A mirroring transform turns the corners clockwise, while the solver and the normals in
    // `writeShape` need them anticlockwise. After that, slivers with long edges but hardly any
    // area are refused.
    if (doubleArea(corners) < 0) std::ranges::reverse(corners);
    return doubleArea(corners) >= leastExtent * leastExtent;
}

void writeShape(const Piece& piece, b2Shape& shape) {
    if (piece.cornerCount == 0) {
        shape.m_radius = piece.radius;
        static_cast<b2CircleShape&>(shape).m_p = toSolver(piece.corners[0]);
        return;
    }
    // The fields are filled directly, without Box2D's own hull computation, so the corners must
    // already be convex, anticlockwise and apart. `outline` provides the first, `place` the other
    // two.
    auto& polygon = static_cast<b2PolygonShape&>(shape);
    polygon.m_count = piece.cornerCount;
    Vec2 sum;
    for (int i = 0; i < piece.cornerCount; ++i) {
        const Vec2 edge = glm::normalize(piece.corners[(i + 1) % piece.cornerCount] - piece.corners[i]);
        polygon.m_vertices[i] = toSolver(piece.corners[i]);
        // Turns the edge a quarter clockwise, which points outward: the bottom edge (1, 0) gets
        // the normal (0, -1).
        polygon.m_normals[i] = {edge.y, -edge.x};
        sum += piece.corners[i];
    }
    // The mean of the corners is the exact centroid for triangles and parallelograms, the polygons
    // that the outlines here yield. Another kind of piece would need a real computation.
    polygon.m_centroid = toSolver(sum / static_cast<float>(piece.cornerCount));
}

/// Sleeping bodies would not notice a shape that moves or grows into them.
void wakeAround(b2Fixture* fixture) {
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
    PhysicsWorld::instance().forEachNear(box, [](b2Fixture* near) { near->GetBody()->SetAwake(true); });
}

/// Whether three neighbouring corners of an anticlockwise ring can be cut off it.
bool isEar(const std::vector<Vec2>& ring, const Piece& triangle) {
    const Vec2 a = triangle.corners[0], b = triangle.corners[1], c = triangle.corners[2];
    const auto liesWithin = [&](Vec2 p) {
        return p != a && p != b && p != c && cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 &&
               cross(a - c, p - c) >= 0;
    };
    const float turn = cross(b - a, c - b);
    // A straight or doubled corner is cut off as a flat triangle, which `place` later drops. A
    // corner that turns inward is no ear, nor is one whose triangle holds another corner, on its
    // edge included.
    return turn == 0 || (turn > 0 && std::ranges::none_of(ring, liesWithin));
}

}  // namespace

void Collider2D::setOffset(Vec2 offset) {
    _offset = offset;
    reshape();
}

void Collider2D::setTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    for (b2Fixture* fixture : _fixtures) fixture->SetSensor(isTrigger);
    PhysicsWorld::instance().recount(*this);
}

void Collider2D::reshape() {
    // Only marks the shape; `rebuildShape` runs from `followObject`.
    _isShapeStale = true;
    PhysicsWorld::instance().follow(*this);
}

void Collider2D::describe(Fields& fields) {
    fields("offset", _offset);
    fields("isTrigger", _isTrigger);
    fields("friction", _friction);
    fields("bounciness", _bounciness);
}

void Collider2D::onEnable() {
    PhysicsWorld& world = PhysicsWorld::instance();
    world.colliders.add(*this, _slot);
    object().addPlaneWatcher(*this);
    world.follow(*this);
}

void Collider2D::onParentChanged() {
    // Moving within the hierarchy under the same rigidbody keeps the body. Otherwise the next
    // `followObject` finds none and attaches afresh.
    if (_body && object().getComponentInParent<Rigidbody2D>() != _rigidbody.get()) detach();
}

void Collider2D::onDisable() {
    PhysicsWorld& world = PhysicsWorld::instance();
    world.colliders.remove(_slot);
    object().removePlaneWatcher(*this);
    detach();
    world.recount(*this);
}

void Collider2D::onPlaneChanged() {
    PhysicsWorld::instance().follow(*this);
}

void Collider2D::onLayerChanged() {
    PhysicsWorld::instance().follow(*this);
}

void Collider2D::attach() {
    _rigidbody = object().getComponentInParent<Rigidbody2D>();
    if (_rigidbody) {
        _body = _rigidbody->_body;
    } else {
        // The default definition is a static body at the origin. It belongs to this collider
        // alone, and `detach` destroys it.
        const b2BodyDef wall;
        _body = PhysicsWorld::instance().solver.CreateBody(&wall);
    }
    reshape();
}

void Collider2D::detach() {
    if (!_body) return;
    // The fixtures go first, so that the mass is worked out without them.
    for (b2Fixture* fixture : _fixtures) _body->DestroyFixture(fixture);
    _fixtures.clear();
    PhysicsWorld& world = PhysicsWorld::instance();
    _rigidbody ? _rigidbody->applyMass() : world.solver.DestroyBody(_body);
    _body = nullptr;
    world.recount(*this);
    world.follow(*this);
}

void Collider2D::followObject() {
    if (!_body) attach();
    if (object().layer() != _layer) {
        _layer = object().layer();
        for (b2Fixture* fixture : _fixtures) fixture->Refilter();
    }
    // With a disabled body the stale mark and the seen version stay as they are, so the change is
    // still picked up once the body is enabled.
    if (!_body->IsEnabled() || (!_isShapeStale && object().planeVersion() == _seenTransform)) return;
    // Moved along by its own body alone, the object stands where the body does, and the shape's place in the body
    // is what it was.
    const Rigidbody2D* body = _rigidbody.get();
    const bool isMovedByBodyAlone = body && &body->object() == &object() &&
                                    object().planeVersion() == body->track().movedTo &&
                                    body->track().hasMovedObjectAloneSince(_seenTransform);
    // Noted before the early return, so that the same movement isn't examined again.
    _seenTransform = object().planeVersion();
    if (isMovedByBodyAlone && !_isShapeStale) return;

    // A wall's body stays at the origin: its place is part of its shape.
    const Mat4& world = object().localToWorld();
    const Vec2 origin = _rigidbody ? _rigidbody->track().seenPosition : Vec2();
    const b2Rot turn = _body->GetTransform().q;
    // Turns a world vector back by the body's angle. If body and object are both turned by 90
    // degrees, the object's x axis (0, 1) becomes (1, 0) again, and only scale and relative turn
    // remain.
    const auto unturn = [&](Vec2 v) { return fromSolver(b2MulT(turn, toSolver(v))); };
    const glm::mat3x2 toBody(unturn(world[0]), unturn(world[1]), unturn(Vec2(world[3]) - origin));
    for (int column = 0; column < 3; ++column) {
        const Vec2 change = glm::abs(toBody[column] - _toBody[column]);
        // The comparison is with the last built placement, so slow drift adds up until it counts.
        // Changes of 0.0001 and 0.0002 sum to 0.0003 and cause a rebuild. The negated form makes
        // NaN count as a change.
        if (!(change.x + change.y <= placementTolerance)) reshape();
    }
    if (!_isShapeStale) return;
    _toBody = toBody;
    rebuildShape();
}

bool Collider2D::isObstacle() const {
    return _body && !_isTrigger && !_fixtures.empty() && _body->GetType() != b2_dynamicBody;
}

bool Collider2D::awaitsBody() const {
    return _body && !_body->IsEnabled();
}

void Collider2D::rebuildShape() {
    _isShapeStale = false;
    ScratchList<Piece> pieces;
    outline(pieces);

    size_t used = 0;
    for (Piece& piece : pieces) {
        if (!place(piece, _toBody, _offset)) continue;
        // Fixtures are reused in order, and `writeShape` casts to the type that the piece
        // suggests. So a collider must not mix circles and polygons or switch between them; the
        // outlines here yield one kind each.
        used < _fixtures.size() ? writeShape(piece, *_fixtures[used]->GetShape()) : createFixture(piece);
        ++used;
    }
    // With five fixtures and three usable pieces, the last two are destroyed.
    for (; _fixtures.size() > used; _fixtures.pop_back()) _body->DestroyFixture(_fixtures.back());

    _body->SetTransform(_body->GetPosition(), _body->GetAngle());  // renews the shapes' bounds
    _body->SetAwake(true);
    if (_rigidbody) return _rigidbody->applyMass();
    // Reached only for walls, whose static body doesn't wake its neighbours by itself.
    for (b2Fixture* fixture : _fixtures) wakeAround(fixture);
}

void Collider2D::createFixture(const Piece& piece) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2Shape& shape = piece.cornerCount == 0 ? static_cast<b2Shape&>(circle) : polygon;
    writeShape(piece, shape);

    b2FixtureDef definition;
    definition.shape = &shape;
    definition.isSensor = _isTrigger;
    definition.friction = std::clamp(_friction, 0.0f, 1.0f);
    definition.restitution = std::clamp(_bounciness, 0.0f, 1.0f);
    // Leads from a fixture back to its collider, so the fixtures must not outlive it; `detach`
    // destroys them. Box2D copies the shape, which may therefore be a local.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _fixtures.push_back(_body->CreateFixture(&definition));
}

void CircleCollider2D::setRadius(float radius) {
    _radius = radius;
    reshape();
}

void CircleCollider2D::describe(Fields& fields) {
    Collider2D::describe(fields);
    fields("radius", _radius);
}

void CircleCollider2D::outline(std::vector<Piece>& pieces) const {
    // Having no corners marks a circle. `place` adds the offset to its centre.
    pieces.push_back({.radius = _radius});
}

void BoxCollider2D::setSize(Vec2 size) {
    _size = size;
    reshape();
}

void BoxCollider2D::describe(Fields& fields) {
    Collider2D::describe(fields);
    fields("size", _size);
}

void BoxCollider2D::outline(std::vector<Piece>& pieces) const {
    const Vec2 half = _size * 0.5f;
    // Anticlockwise from the lower left: the size (2, 1) starts at (-1, -0.5). A size negative on
    // one axis reverses the order, which `place` puts right.
    pieces.push_back({.cornerCount = 4, .corners = {-half, {half.x, -half.y}, half, {-half.x, half.y}}});
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    reshape();
}

void PolygonCollider2D::describe(Fields& fields) {
    Collider2D::describe(fields);
    fields("points", _points);
}

void PolygonCollider2D::outline(std::vector<Piece>& pieces) const {
    ScratchList<Vec2> ring(_points);
    // `isEar` takes a left turn for an outward corner, so the ring has to run anticlockwise.
    if (doubleArea(ring) < 0) std::ranges::reverse(ring);

    // Ear clipping. An outline that crosses itself runs out of ears, and keeps the triangles found until then.
    for (size_t tip = 0, misses = 0; ring.size() >= 3 && misses < ring.size();) {
        // As many misses as corners mean a whole round without an ear, which ends the loop. A
        // simple outline of n corners gives n - 2 triangles, so a square gives two.
        const size_t count = ring.size();
        tip %= count;
        const Piece triangle{3, 0, {ring[(tip + count - 1) % count], ring[tip], ring[(tip + 1) % count]}};
        if (isEar(ring, triangle)) {
            pieces.push_back(triangle);
            // `tip` now stands at the following corner, or one past the end, which the remainder
            // above wraps to 0.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(tip));
            misses = 0;
        } else {
            ++tip;
            ++misses;
        }
    }
}

}  // namespace cb
