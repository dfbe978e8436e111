#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefetch.h"
#include "engine/scene/Component.h"

namespace cb {

/// A node of the scene: a name, a transform, ordered children and components. The scene owns it; hold a `Handle`.
/// Made by `Scene::create` and `Scene::instantiate`.
class alignas(cacheLine) SceneObject final : public Object {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    /// Unique in the process, from 1.
    int id() const { return _id; }

    const std::string& name() const { return _name; }
    void setName(std::string_view name) { _name = name; }

    /// 0 to 31; see `Layers`. Other values are ignored.
    int layer() const { return _layer; }
    void setLayer(int layer);

    /// Promises that the object will not move.
    bool isStatic = false;

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void setActive(bool active);

    /// Part of a template: never active, and neither moved to another parent nor destroyed.
    bool isPrototype() const { return _isPrototype; }

    /// Takes effect, with all descendants, at the end of the frame.
    void destroy();

    // Hierarchy

    /// Null for a root of the scene.
    SceneObject* parent() const { return _parent; }
    /// Becomes the last child, or a root for null. Refused, with an error line, where it would make a cycle.
    void setParent(SceneObject* parent, bool keepWorldPlacement = false);
    /// True for the object itself too.
    bool isUnder(const SceneObject& ancestor) const;

    int childCount() const { return static_cast<int>(_children.size()); }
    /// Makes room for that many children, so that adding up to that many allocates nothing.
    void reserveChildren(int count) { _children.reserve(static_cast<size_t>(count)); }
    /// Null outside the list.
    SceneObject* childAt(int index) const {
        return index >= 0 && index < childCount() ? _children[index].get() : nullptr;
    }
    /// The first direct child of that name, or null.
    SceneObject* findChild(std::string_view name) const;
    /// Follows child names joined by "/"; "" is the object itself.
    SceneObject* findPath(std::string_view path);

    int siblingIndex() const;
    /// Clamped to the list.
    void setSiblingIndex(int index);

    /// Calls `visit(SceneObject&)` for this object and its descendants, parents first. Unless `includeInactive`, it
    /// leaves out the subtree of every descendant whose own flag is off.
    template <class Visitor>
    void forEachInTree(Visitor&& visit, bool includeInactive = true) {
        visit(*this);
        for (size_t i = 0; i < _children.size(); ++i) {
            if (includeInactive || _children[i]->_activeSelf) _children[i]->forEachInTree(visit, includeInactive);
        }
    }

    // Transform. Angles are in degrees and read back in [0, 360).

    Vec3 localPosition() const { return _localPosition; }
    /// Asks for the memory of the local position, without waiting for it.
    void prefetchLocalPosition() const { prefetch(&_localPosition, sizeof(_localPosition)); }
    /// Where `localPosition` is kept, for a walk that asks for it ahead without reaching the object first.
    const void* localPositionAddress() const { return &_localPosition; }
    void setLocalPosition(Vec3 position);
    Quat localRotation() const { return _localRotation; }
    void setLocalRotation(Quat rotation);
    Vec3 localEulerAngles() const { return _localEulerAngles; }
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return _localScale; }
    void setLocalScale(Vec3 scale);

    Vec3 position() const { return Vec3(localToWorld()[3]); }
    void setPosition(Vec3 position);
    Quat rotation() const;
    void setRotation(Quat rotation);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    /// The product of the local scales down from the root.
    Vec3 worldScale() const;

    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    void lookAt(Vec3 worldPoint, Vec3 worldUp = {0, 1, 0});
    void rotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees);

    const Mat4& localToWorld() const {
        if (_isWorldStale) updateWorld();
        return _localToWorld;
    }
    /// Identity where a scale of 0 leaves no inverse.
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 localPoint) const { return cb::transformPoint(localToWorld(), localPoint); }
    Vec3 inverseTransformPoint(Vec3 worldPoint) const { return cb::transformPoint(worldToLocal(), worldPoint); }

    /// The world position as `position()` gives it, worked out alone: a stale matrix stays stale.
    Vec3 peekPosition() const;

    /// Changes whenever `localToWorld` may have, except by a move in depth alone (along a local z axis that the
    /// parent keeps upright, so that nothing in the x-y plane moves), so whoever caches something derived from the
    /// object's place in that plane knows when to redo it. A crowd whose depth order follows its y every frame
    /// changes no version by that.
    uint32_t planeVersion() const {
        if (_isPlaneStale) settlePlane();
        return _planeVersion;
    }
    /// Has `watcher.onPlaneChanged()` called at each change that moves the plane version on, and
    /// `watcher.onLayerChanged()` at each new layer. After the first change the watcher is told again only once
    /// `planeVersion` (or the matrix) has been read. The 2D physics so follows only the objects that moved.
    void addPlaneWatcher(Component& watcher);
    void removePlaneWatcher(Component& watcher);
    /// As `setLocalPosition`, but the object's own plane watchers are not told: for the watcher that moves it.
    void setLocalPositionUnwatched(Vec3 position);

    // Components

    template <class T>
    T& addComponent() {
        return static_cast<T&>(attach(Component::make<T>()));
    }
    /// Takes over a component from `Component::make`.
    Component& attach(std::unique_ptr<Component> component);

    /// The first component that is a `T`, or null.
    template <class T>
    T* getComponent() const {
        for (const auto& component : _components) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    T& getOrAddComponent() {
        T* found = getComponent<T>();
        return found ? *found : addComponent<T>();
    }

    /// Calls `visit(T&)` for each of this object's own components that is a `T`.
    template <class T, class Visitor>
    void forEachComponent(Visitor&& visit) const {
        for (size_t i = 0; i < _components.size(); ++i) {
            if (T* found = dynamic_cast<T*>(_components[i].get())) visit(*found);
        }
    }

    /// Searches this object and its descendants, in the order of `forEachInTree`.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (T* own = getComponent<T>()) return own;
        for (const auto& child : _children) {
            if (!includeInactive && !child->_activeSelf) continue;
            if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        const auto collect = [&](T& component) { found.push_back(&component); };
        forEachInTree([&](SceneObject& object) { object.forEachComponent<T>(collect); }, includeInactive);
        return found;
    }

    /// Searches this object and then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        T* own = getComponent<T>();
        return own || !_parent ? own : _parent->getComponentInParent<T>();
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Prototype;
    friend class Scene;

    using Siblings = std::vector<std::unique_ptr<SceneObject>>;

    explicit SceneObject(std::string_view name);

    Siblings& siblings() const;
    SceneObject& joinSiblings(std::unique_ptr<SceneObject> self, SceneObject* parent);
    std::unique_ptr<SceneObject> leaveSiblings();

    void refreshActive();
    void spreadActiveFlag();
    void refreshComponents();
    void markWorldStale(bool inDepthAlone = false);
    /// Whether a change of the local z alone moves the object along the world's z alone.
    bool isDepthUpright() const;
    void updateWorld() const;
    /// Moves the plane version on as working out the matrix would, and the parents' before it, but leaves the matrix
    /// stale: a crowd that the physics moves each frame has its version read each frame, its matrix seldom.
    void settlePlane() const;

    // What a move of the object reads and writes, the physics' moves of a crowd each frame among them, lies on its
    // first cache line, after the object's own id and `isStatic`.
    mutable bool _isWorldStale = true;  ///< when set, it is set for every descendant too
    mutable bool _isPlaneStale = true;  ///< the same, for a change that may move the object in the x-y plane
    /// Unset only while every child is stale in both ways, so that marking this object stale again need not visit
    /// them: a crowd's units whose parts nothing reads are marked twice a frame.
    mutable bool _hasFreshChild = false;
    Vec3 _localPosition;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isPrototype = false;
    bool _isUnwatched = false;
    mutable uint32_t _planeVersion = 0;
    SceneObject* _parent = nullptr;
    Vec3 _localScale{1, 1, 1};
    Quat _localRotation;
    Siblings _children;
    mutable Mat4 _localToWorld;
    Vec3 _localEulerAngles;  ///< kept beside the rotation, so that an angle reads back exactly as it was set
    int _id;
    int _layer = 0;
    std::vector<Component*> _planeWatchers;
    std::string _name;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace cb
