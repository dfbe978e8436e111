#pragma once

#include <vector>

#include "engine/core/LiveList.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace cb {

class Rigidbody2D;

/// A shape in the 2D physics. It belongs to the nearest `Rigidbody2D` at or above its object, or stands still like a
/// wall where there is none. It follows its object's place and scale, and is out of the world while not live.
/// Reshaping it keeps its contacts.
class Collider2D : public Component {
public:
    /// The shape's centre, in the object's own space.
    Vec2 offset() const { return _offset; }
    void setOffset(Vec2 offset);

    /// A trigger reports contacts but pushes nothing.
    bool isTrigger() const { return _isTrigger; }
    void setTrigger(bool isTrigger);

    void describe(Fields& fields) override;
    void onEnable() override;
    void onParentChanged() override;
    void onDisable() override;
    void onPlaneChanged() override;
    void onLayerChanged() override;

    /// A circle, or a convex polygon of up to eight corners.
    struct Piece {
        static constexpr int maxCorners = 8;

        int cornerCount = 0;  ///< 0 for a circle around `corners[0]`
        float radius = 0;
        Vec2 corners[maxCorners];
    };

protected:
    /// The shape in the object's own space, before `offset`.
    virtual void outline(std::vector<Piece>& pieces) const = 0;
    void reshape();

private:
    friend class Rigidbody2D;
    friend class PhysicsWorld;

    void attach();
    void detach();
    void followObject();
    /// Solid, and on a body that is not dynamic.
    bool isObstacle() const;
    /// On a body that is out of the world, which it follows once it comes in.
    bool awaitsBody() const;
    void rebuildShape();
    void createFixture(const Piece& piece);

    Handle<Rigidbody2D> _rigidbody;
    b2Body* _body = nullptr;  ///< the rigid body's, or a static one of this collider's own
    std::vector<b2Fixture*> _fixtures;
    LiveSlot _slot;
    uint32_t _seenTransform = 0;  ///< the object's plane version
    glm::mat3x2 _toBody;          ///< from the object's space to the body's, as the fixtures were built
    int _layer = 0;
    bool _isShapeStale = true;
    bool _isToFollow = false;         ///< waiting for the world to bring it to its object
    bool _isCountedObstacle = false;  ///< among the world's obstacles
    Vec2 _offset;
    bool _isTrigger = false;
    float _friction = 0.4f;
    float _bounciness = 0;
};

/// Under an uneven scale it stays a circle, of the larger radius.
class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return _radius; }
    void setRadius(float radius);

    void describe(Fields& fields) override;

private:
    void outline(std::vector<Piece>& pieces) const override;

    float _radius = 0.5f;
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return _size; }
    void setSize(Vec2 size);

    void describe(Fields& fields) override;

private:
    void outline(std::vector<Piece>& pieces) const override;

    Vec2 _size{1, 1};
};

/// Any simple polygon, concave too, in either winding.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return _points; }
    void setPoints(std::vector<Vec2> points);

    void describe(Fields& fields) override;

private:
    void outline(std::vector<Piece>& pieces) const override;

    std::vector<Vec2> _points;
};

}  // namespace cb
