#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace cb {

class Collider2D;

/// A component that hears of the 2D contacts of its object's colliders and of its object's body, solid and trigger
/// alike, once for each pair of colliders. It is told after the step, so it may change the scene and the bodies.
/// A contact that ends because a collider left the world is reported after the next step.
class ContactListener2D : public Component {
public:
    virtual void onContactBegan(Collider2D& own, Collider2D& other) = 0;
    virtual void onContactEnded(Collider2D& own, Collider2D& other) = 0;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    ContactListener2D* _nextOnObject = nullptr;
};

struct RayHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    float distance = 0;
};

/// The one 2D physics world. Nothing steps it but `simulate`.
class Physics2D {
public:
    /// A longer step is cut into equal sub-steps.
    static constexpr float longestStep = 1.0f / 15;

    /// Advances the world by that many seconds, moves the objects, then delivers the contacts.
    static void simulate(float seconds);
    /// Moves every body into a new world, in the same order and state, so that what follows finds its bodies, shapes
    /// and contacts together in memory rather than scattered where the churn of what came before freed them. The
    /// colliders take their shapes again at the next step. Only while no two colliders touch, as when a battle
    /// begins: otherwise it does nothing.
    static void renewWorld();
    /// Drops the contacts that are still to be delivered: for when a listener has just ended what they belong to.
    static void discardPendingContacts();
    /// For when the scene has gone: the next run finds the world as a new process does.
    static void startAfresh();

    static void setGravity(Vec2 gravity);
    /// Every layer collides with every other until told otherwise.
    static void setLayersCollide(int layerA, int layerB, bool collide);
    /// {"gravity": [0, 0], "layers": {"Monster": 8}, "ignore": [["Monster", "Wall"]]}; each key is optional.
    static void configure(const Json& settings);

    /// The colliders that cover the point.
    static std::vector<Collider2D*> overlapPoint(Vec2 point, uint32_t layerMask = Layers::all);
    /// Every collider along the ray, nearest first; those that cover its origin are hit at distance 0.
    static std::vector<RayHit2D> raycastAll(Vec2 origin, Vec2 direction,
                                            float length = std::numeric_limits<float>::infinity(),
                                            uint32_t layerMask = Layers::all);

    /// Milliseconds spent inside the solver's own step since the process began, for benchmarks.
    static double solverMilliseconds();
};

/// Adds the 2D and 3D bodies and colliders to `ComponentTypes`, under their class names.
void registerPhysicsComponents();

}  // namespace cb
