#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/LiveList.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace cb {

/// A 3D shape for picking and for contact events. Nothing is pushed: objects go where their owners put them.
class Collider3D : public Component {
public:
    Vec3 center;
    bool isTrigger = false;

    /// A box with rounded edges in world space, which covers both shapes: a sphere is all rounding.
    struct Solid {
        Vec3 center;
        Quat rotation;
        Vec3 halfSize;
        float radius = 0;
    };
    virtual Solid solid() const = 0;

    void describe(Fields& fields) override;
    void onEnable() override;
    void onDisable() override;

private:
    LiveSlot _slot;
};

class BoxCollider3D final : public Collider3D {
public:
    Vec3 size{1, 1, 1};

    Solid solid() const override;
    void describe(Fields& fields) override;
};

class SphereCollider3D : public Collider3D {
public:
    float radius = 0.5f;

    Solid solid() const override;
    void describe(Fields& fields) override;
};

/// A sphere that `move` slides along solid colliders in place of passing through them.
class CharacterController final : public SphereCollider3D {
public:
    void move(Vec3 motion);
};

/// A touch of another collider, by a ray or by a shape. `normal` points out of that collider.
struct Hit3D {
    Handle<Collider3D> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;  ///< along the ray; for a contact, how deep it is
};

/// A component that hears of the 3D contacts of its object's colliders.
class ContactListener3D : public Component {
public:
    enum class Phase { Enter, Stay, Exit };

    /// For a pair in which either collider is a trigger.
    virtual void onTrigger(Phase, Collider3D& /*other*/) {}
    virtual void onCollision(Phase, const Hit3D&) {}
    virtual void onControllerHit(const Hit3D&) {}
};

class Physics3D {
public:
    /// The nearest collider that the ray enters.
    static std::optional<Hit3D> raycast(const Ray& ray, float length = std::numeric_limits<float>::infinity(),
                                        uint32_t layerMask = Layers::all);

    /// Once a frame: finds the overlaps and tells the listeners.
    static void step();
};

}  // namespace cb
