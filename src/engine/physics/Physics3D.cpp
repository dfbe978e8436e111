/*
 * Finds 3D contacts and ray hits by testing the live colliders one after another, with no solver
 * behind it. Each collider reduces to a Solid, so one overlap test serves both the contact events
 * and the character's movement. The step keeps its contacts until the next call and compares the
 * two lists to tell Enter, Stay and Exit apart. Listeners are called once the search is over, not
 * during a walk of the live list.
 */
#include "engine/physics/Physics3D.h"

#include <algorithm>

#include "engine/core/FunctionRef.h"
#include "engine/core/Lists.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Fields.h"

namespace cb {

namespace {

using Solid = Collider3D::Solid;
using Phase = ContactListener3D::Phase;

constexpr int mostMoveSteps = 64;

/// A contact as one of its two colliders sees it.
struct Touch {
    Handle<Collider3D> own;
    Hit3D hit;

    // Point and depth are left out, so a contact that slides along still counts as the same one
    // and gives Stay.
    bool operator==(const Touch& other) const { return own == other.own && hit.collider == other.hit.collider; }
};

LiveList<Collider3D>& liveColliders() {
    static auto& list = *new LiveList<Collider3D>;  // never freed, like the scene
    return list;
}

// Clamps the point in the box's own axes. A point inside comes back unchanged, and a sphere, with
// no half size, gives its centre.
Vec3 nearestCorePoint(const Solid& solid, Vec3 point) {
    const Vec3 local = glm::conjugate(solid.rotation) * (point - solid.center);
    return solid.center + solid.rotation * glm::clamp(local, -solid.halfSize, solid.halfSize);
}

float reachAlong(const Solid& solid, Vec3 axis) {
    return glm::dot(glm::abs(glm::conjugate(solid.rotation) * axis), solid.halfSize) + solid.radius;
}

/// The separating-axis test: two boxes are apart along a face or edge direction, a sphere along its nearest line.
std::optional<Hit3D> overlap(const Solid& own, Collider3D& otherCollider) {
    const Solid other = otherCollider.solid();
    const Vec3 apart = own.center - other.center;
    Hit3D hit{&otherCollider, nearestCorePoint(other, own.center), {}, std::numeric_limits<float>::infinity()};
    // The axis is flipped to point from the other solid to this one, so that moving along the
    // normal parts them. Boxes of half size 0.5 with centres 0.8 apart on x overlap by 0.5 + 0.5 -
    // 0.8 = 0.2. The smallest depth wins, as the shortest way out. Parallel edges give a zero axis
    // and are skipped.
    const auto consider = [&](Vec3 direction) {
        const Vec3 axis = normalizedOrZero(glm::dot(direction, apart) < 0 ? -direction : direction);
        const float depth = reachAlong(own, axis) + reachAlong(other, axis) - glm::dot(axis, apart);
        if (axis == Vec3() || !(depth < hit.distance)) return;
        hit.normal = axis;
        hit.distance = depth;
    };

    const glm::mat3 ownAxes = glm::mat3_cast(own.rotation);
    const glm::mat3 otherAxes = glm::mat3_cast(other.rotation);
    consider(own.center - hit.point);
    consider(nearestCorePoint(own, other.center) - other.center);
    for (int i = 0; i < 3; ++i) {
        consider(ownAxes[i]);
        consider(otherAxes[i]);
        for (int j = 0; j < 3; ++j) consider(glm::cross(ownAxes[i], otherAxes[j]));
    }
    // Zero or less on one axis means the solids are apart there, or just touch, which does not
    // count.
    if (!(hit.distance > 0) || !std::isfinite(hit.distance)) return std::nullopt;
    hit.point += hit.normal * other.radius;
    return hit;
}

// Needs a unit direction. A sphere of radius 1 centred 5 straight ahead has a half chord of 1, so
// the ray enters at 4. From inside, the distance is negative, which raycast rejects.
std::optional<Hit3D> enterSphere(const Ray& ray, const Solid& sphere) {
    const Vec3 toCenter = sphere.center - ray.origin;
    const float along = glm::dot(toCenter, ray.direction);
    const float halfChordSquared = sphere.radius * sphere.radius - (glm::dot(toCenter, toCenter) - along * along);
    if (halfChordSquared < 0) return std::nullopt;
    const float distance = along - std::sqrt(halfChordSquared);
    return Hit3D{{}, ray.at(distance), normalizedOrZero(ray.at(distance) - sphere.center), distance};
}

// The ray is inside from its latest entry to its earliest exit over the three axes, and misses if
// the entry comes later. From x = -3 along +x, a half size of 1 gives entry 2 and exit 4.
std::optional<Hit3D> enterBox(const Ray& ray, const Solid& box) {
    const Vec3 origin = glm::conjugate(box.rotation) * (ray.origin - box.center);
    const Vec3 direction = glm::conjugate(box.rotation) * ray.direction;
    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    Vec3 normal;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > box.halfSize[axis]) return std::nullopt;
            continue;
        }
        const float facing = direction[axis] > 0 ? -1.0f : 1.0f;
        const float nearSide = (facing * box.halfSize[axis] - origin[axis]) / direction[axis];
        exit = std::min(exit, (-facing * box.halfSize[axis] - origin[axis]) / direction[axis]);
        if (nearSide > entry) {
            entry = nearSide;
            normal = {};
            normal[axis] = facing;
        }
    }
    if (entry > exit) return std::nullopt;
    return Hit3D{{}, ray.at(entry), box.rotation * normal, entry};
}

// The own solid is read again for each collider because move shifts the object inside visit, and
// the next test must start from the corrected place.
void forEachOverlap(Collider3D& own, FunctionRef<void(const Hit3D&)> visit) {
    liveColliders().forEach([&](Collider3D& other) {
        if (&other.object() == &own.object()) return;
        if (const std::optional<Hit3D> hit = overlap(own.solid(), other)) visit(*hit);
    });
}

void tell(const Touch& touch, Phase phase) {
    if (!touch.own || !touch.hit.collider) return;
    const bool isTrigger = touch.own->isTrigger || touch.hit.collider->isTrigger;
    touch.own->object().forEachComponent<ContactListener3D>([&](ContactListener3D& listener) {
        if (!listener.isLive()) return;
        isTrigger ? listener.onTrigger(phase, *touch.hit.collider) : listener.onCollision(phase, touch.hit);
    });
}

}  // namespace

void Collider3D::describe(Fields& fields) {
    fields("center", center);
    fields("isTrigger", isTrigger);
}

void Collider3D::onEnable() {
    liveColliders().add(*this, _slot);
}

void Collider3D::onDisable() {
    liveColliders().remove(_slot);
}

// A mirrored scale would make the half size negative and swap the clamp limits, hence the absolute
// value: size 2 under scale -3 gives 3.
Solid BoxCollider3D::solid() const {
    return {object().transformPoint(center), object().rotation(), glm::abs(size * object().worldScale()) * 0.5f};
}

void BoxCollider3D::describe(Fields& fields) {
    Collider3D::describe(fields);
    fields("size", size);
}

Solid SphereCollider3D::solid() const {
    const Vec3 radii = glm::abs(radius * object().worldScale());
    return {object().transformPoint(center), {}, {}, std::max({radii.x, radii.y, radii.z})};
}

void SphereCollider3D::describe(Fields& fields) {
    Collider3D::describe(fields);
    fields("radius", radius);
}

// Each step moves, then pushes out along the normal, so the part of the motion along a wall
// remains. Zero motion still takes one step, which resolves an overlap.
void CharacterController::move(Vec3 motion) {
    if (!isFinite(motion)) return;
    // In steps of half a radius, so that it cannot jump a thin wall.
    const int steps = std::clamp(ceilToInt(2 * glm::length(motion) / solid().radius), 1, mostMoveSteps);
    std::vector<Touch> touches;
    for (int i = 0; i < steps; ++i) {
        object().setPosition(object().position() + motion / static_cast<float>(steps));
        forEachOverlap(*this, [&](const Hit3D& hit) {
            if (hit.collider->isTrigger) return;
            object().setPosition(object().position() + hit.normal * hit.distance);
            if (!contains(touches, Touch{this, hit})) touches.push_back({this, hit});
        });
    }
    for (const Touch& touch : touches) {
        object().forEachComponent<ContactListener3D>([&](ContactListener3D& listener) {
            if (listener.isLive()) listener.onControllerHit(touch.hit);
        });
    }
}

std::optional<Hit3D> Physics3D::raycast(const Ray& ray, float length, uint32_t layerMask) {
    std::optional<Hit3D> nearest;
    liveColliders().forEach([&](Collider3D& collider) {
        if (!(Layers::maskOf(collider.object().layer()) & layerMask)) return;
        const Solid solid = collider.solid();
        const std::optional<Hit3D> hit = solid.radius > 0 ? enterSphere(ray, solid) : enterBox(ray, solid);
        // The limit shrinks to each accepted hit, so only one as near or nearer replaces it. An
        // origin inside a collider gives a negative entry and no hit.
        if (!hit || !(hit->distance >= 0 && hit->distance <= length)) return;
        nearest = hit;
        nearest->collider = collider;
        length = hit->distance;
    });
    return nearest;
}

void Physics3D::step() {
    static std::vector<Touch> touches;
    // Last step's contacts must be taken before the clear below, since the static list is what
    // remembers them.
    const ScratchList<Touch> before(touches);
    touches.clear();
    liveColliders().forEach([](Collider3D& own) {
        if (!own.object().getComponent<ContactListener3D>()) return;
        forEachOverlap(own, [&](const Hit3D& hit) { touches.push_back({own, hit}); });
    });

    // Exits are told first, with the hit of the previous step. A disabled collider is no longer
    // found, so its contacts end here too.
    for (const Touch& touch : before) {
        if (!contains(touches, touch)) tell(touch, Phase::Exit);
    }
    for (const Touch& touch : touches) tell(touch, contains(before, touch) ? Phase::Stay : Phase::Enter);
}

}  // namespace cb
