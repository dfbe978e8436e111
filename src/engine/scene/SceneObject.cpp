/*
 * Keeps the object tree, its active flags and its placements. An object is owned by its parent's
 * child list or by the scene's roots, and `leaveSiblings` and `joinSiblings` hand that ownership
 * over. A change to a local placement does not compute a matrix but marks the object and its
 * descendants stale, and `updateWorld` later rebuilds from the parent's matrix. Staleness has two
 * grades, because a move in depth alone leaves world x and y as they were and need not disturb the
 * plane watchers. Active flags are likewise spread through the whole subtree before components are
 * refreshed.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/core/Lists.h"
#include "engine/core/ScopedValue.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneState.h"

namespace cb {

namespace {

int lastObjectId = 0;

/// An axis that the parent flattens keeps the scale it had.
Vec3 scaleUnder(Vec3 parentScale, Vec3 worldScale, Vec3 localScale) {
    for (int axis = 0; axis < 3; ++axis) {
        // With a world scale of 6 under a parent scale of 2 the local scale becomes 3; under a
        // parent scale of 0 no division is possible.
        if (parentScale[axis] != 0) localScale[axis] = worldScale[axis] / parentScale[axis];
    }
    return localScale;
}

}  // namespace

SceneObject::SceneObject(std::string_view name) : _id(++lastObjectId), _name(name) {}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer >= Layers::count || layer == _layer) return;
    _layer = layer;
    // Goes by index because a watcher may change the list from its callback, which would
    // invalidate iterators.
    for (size_t i = 0; i < _planeWatchers.size(); ++i) _planeWatchers[i]->onLayerChanged();
}

void SceneObject::addPlaneWatcher(Component& watcher) {
    if (!contains(_planeWatchers, &watcher)) _planeWatchers.push_back(&watcher);
}

void SceneObject::removePlaneWatcher(Component& watcher) {
    std::erase(_planeWatchers, &watcher);
}

void SceneObject::setActive(bool active) {
    _activeSelf = active;
    refreshActive();
}

void SceneObject::destroy() {
    // Only queues the object, which stays valid until `Scene::endFrame` carries out the
    // destruction.
    if (!_isPrototype) sceneState().doomedObjects.emplace_back(this);
}

void SceneObject::refreshActive() {
    const bool wasActive = _activeInHierarchy;
    spreadActiveFlag();
    // Every flag is settled before the first hook runs, so each hook sees the whole tree as it will be.
    if (_activeInHierarchy != wasActive) refreshComponents();
}

void SceneObject::refreshComponents() {
    forEachInTree(
        [](SceneObject& object) {
            // A hook may attach another component and make the list grow, so the size is read anew
            // each time.
            for (size_t i = 0; i < object._components.size(); ++i) object._components[i]->refresh();
        },
        false);
}

void SceneObject::spreadActiveFlag() {
    const bool active = _activeSelf && !_isPrototype && (!_parent || _parent->_activeInHierarchy);
    // Nothing else that the children depend on has changed here, so an unchanged flag ends the
    // walk.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    for (const auto& child : _children) child->spreadActiveFlag();
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == _parent) return;
    if (_isPrototype || (parent && (parent->_isPrototype || parent->isUnder(*this)))) {
        Console::error("cannot move \"" + _name + "\" under itself, or into or out of a template");
        return;
    }
    if (keepWorldPlacement) {
        // World position, rotation and scale are all worked out through `_parent`, so they must be
        // read before the move.
        const Vec3 worldPosition = position();
        const Quat worldRotation = rotation();
        _localScale = scaleUnder(parent ? parent->worldScale() : Vec3(1), worldScale(), _localScale);
        // `leaveSiblings` runs first, while `_parent` still names the old list, and its pointer
        // keeps the object alive between the two lists.
        joinSiblings(leaveSiblings(), parent);
        setPosition(worldPosition);
        setRotation(worldRotation);
    } else {
        joinSiblings(leaveSiblings(), parent);
    }
    refreshActive();
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->onParentChanged();
}

SceneObject::Siblings& SceneObject::siblings() const {
    return _parent ? _parent->_children : sceneState().roots;
}

SceneObject& SceneObject::joinSiblings(std::unique_ptr<SceneObject> self, SceneObject* parent) {
    // `siblings()` chooses the list by `_parent`, so this must be set before the push.
    _parent = parent;
    siblings().push_back(std::move(self));
    markWorldStale();
    return *this;
}

// Leaves `_parent` as it is, which `setSiblingIndex` relies on to put the object back into the
// same list. A caller that drops the result destroys the object.
std::unique_ptr<SceneObject> SceneObject::leaveSiblings() {
    const auto place = siblings().begin() + siblingIndex();
    std::unique_ptr<SceneObject> self = std::move(*place);
    siblings().erase(place);
    return self;
}

bool SceneObject::isUnder(const SceneObject& ancestor) const {
    const SceneObject* object = this;
    while (object && object != &ancestor) object = object->_parent;
    // An object counts as being under itself, which is how `setParent` also refuses an object as
    // its own parent.
    return object != nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
    }
    return nullptr;
}

SceneObject* SceneObject::findPath(std::string_view path) {
    if (path.empty()) return this;
    const size_t slash = path.find('/');
    SceneObject* child = findChild(path.substr(0, slash));
    // For "a/b/c" this finds "a" and goes on with "b/c". Only the first child of each name is
    // followed, with no return to a later one of the same name.
    return child && slash != std::string_view::npos ? child->findPath(path.substr(slash + 1)) : child;
}

int SceneObject::siblingIndex() const {
    // From the back: pools hand out the object that was parked last.
    const Siblings& list = siblings();
    int index = static_cast<int>(list.size()) - 1;
    while (index > 0 && list[index].get() != this) --index;
    // The root of a template is in no list and gets 0.
    return std::max(index, 0);
}

void SceneObject::setSiblingIndex(int index) {
    if (_isPrototype) return;
    std::unique_ptr<SceneObject> self = leaveSiblings();
    Siblings& list = siblings();
    // The list is now one shorter: of four siblings three remain, so an index of 9 becomes 3, the
    // end.
    list.insert(list.begin() + std::clamp(index, 0, static_cast<int>(list.size())), std::move(self));
}

void SceneObject::setLocalPosition(Vec3 position) {
    if (position == _localPosition) return;
    // A depth that is not finite would put the world's x and y out of reach as well.
    const bool inDepthAlone = Vec2(position) == Vec2(_localPosition) && std::isfinite(position.z) &&
                              std::isfinite(_localPosition.z) && isDepthUpright();
    _localPosition = position;
    markWorldStale(inDepthAlone);
}

void SceneObject::setLocalPositionUnwatched(Vec3 position) {
    // Silences the watchers of this object only; those of its descendants are still told.
    const ScopedValue unwatched(_isUnwatched, true);
    setLocalPosition(position);
}

void SceneObject::setLocalRotation(Quat rotation) {
    // Must be of unit length, because `setRotation` uses the conjugate as the inverse.
    _localRotation = glm::normalize(rotation);
    _localEulerAngles = toEuler(_localRotation);
    markWorldStale();
}

void SceneObject::setLocalEulerAngles(Vec3 degrees) {
    const Vec3 wrapped(wrapDegrees(degrees.x), wrapDegrees(degrees.y), wrapDegrees(degrees.z));
    if (wrapped == _localEulerAngles) return;
    _localEulerAngles = wrapped;
    _localRotation = fromEuler(wrapped);
    markWorldStale();
}

void SceneObject::setLocalScale(Vec3 scale) {
    if (scale == _localScale) return;
    _localScale = scale;
    markWorldStale();
}

void SceneObject::setPosition(Vec3 position) {
    setLocalPosition(_parent ? _parent->inverseTransformPoint(position) : position);
}

Quat SceneObject::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void SceneObject::setRotation(Quat rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse on the left
    // leaves the local one.
    setLocalRotation(_parent ? glm::conjugate(_parent->rotation()) * rotation : rotation);
}

Vec3 SceneObject::eulerAngles() const {
    // Under an unrotated parent the stored angles come back as they were set, rather than as
    // another set of angles for the same rotation.
    return !_parent || _parent->rotation() == Quat() ? _localEulerAngles : toEuler(rotation());
}

void SceneObject::setEulerAngles(Vec3 degrees) {
    !_parent || _parent->rotation() == Quat() ? setLocalEulerAngles(degrees) : setRotation(fromEuler(degrees));
}

Vec3 SceneObject::worldScale() const {
    return _parent ? _parent->worldScale() * _localScale : _localScale;
}

void SceneObject::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    if (worldPoint != position()) setRotation(lookRotation(worldPoint - position(), worldUp));
}

void SceneObject::rotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees) {
    const Vec3 axis = normalizedOrZero(worldAxis);
    if (axis == Vec3()) return;
    const Quat turn = glm::angleAxis(degrees * degreesToRadians, axis);
    // The offset from the point is turned and added back: around the origin, 90 degrees about z
    // takes (1, 0, 0) to (0, 1, 0).
    setPosition(worldPoint + turn * (position() - worldPoint));
    setRotation(turn * rotation());
}

Mat4 SceneObject::worldToLocal() const {
    const Mat4& matrix = localToWorld();
    // A scale of 0 on any axis makes the determinant 0 and the matrix impossible to invert; the
    // result is then the identity.
    return std::isnormal(glm::determinant(glm::mat3(matrix))) ? glm::inverse(matrix) : Mat4();
}

Vec3 SceneObject::peekPosition() const {
    // Gives the world position without rebuilding this object's matrix, so its stale flags and
    // plane version stay as they are.
    if (!_isWorldStale) return Vec3(_localToWorld[3]);
    if (!_parent) return _localPosition;
    // The last column of the product in `updateWorld`, term by term in the same order, so that it comes out the same.
    const Mat4& parent = _parent->localToWorld();
    return Vec3(parent[0] * _localPosition.x + parent[1] * _localPosition.y + parent[2] * _localPosition.z +
                parent[3] * 1.0f);
}

bool SceneObject::isDepthUpright() const {
    if (!_parent) return true;
    const Vec4& depthAxis = _parent->localToWorld()[2];
    // This column is where local z points in the world. With no x or y in it, a change of local z
    // cannot move anything sideways.
    return depthAxis.x == 0 && depthAxis.y == 0;
}

void SceneObject::markWorldStale(bool inDepthAlone) {
    // What moves in depth alone takes its descendants along in depth alone.
    if (_isWorldStale && (_isPlaneStale || inDepthAlone)) return;
    _isWorldStale = true;
    if (!inDepthAlone && !_isPlaneStale) {
        // Watchers are told only when the flag goes up. Further changes are silent until
        // `updateWorld` or `settlePlane` lowers it again.
        _isPlaneStale = true;
        for (size_t i = 0; !_isUnwatched && i < _planeWatchers.size(); ++i) _planeWatchers[i]->onPlaneChanged();
    }
    // Without a child brought up to date since the last full walk, the whole subtree is already
    // stale and can be skipped.
    if (!_hasFreshChild) return;
    for (const auto& child : _children) child->markWorldStale(inDepthAlone);
    // After a move in depth alone the children's planes may still be fresh, so the flag stays up
    // for a later sideways change to reach them.
    _hasFreshChild = inDepthAlone;
}

void SceneObject::updateWorld() const {
    // Builds translation times rotation times scale: each rotation column is multiplied by the
    // scale of its axis, and the last column takes the position.
    Mat4 local = _localEulerAngles == Vec3() ? Mat4() : glm::mat4_cast(_localRotation);
    for (int axis = 0; axis < 3; ++axis) local[axis] *= _localScale[axis];
    local[3] = Vec4(_localPosition, 1);
    _localToWorld = _parent ? _parent->localToWorld() * local : local;
    _isWorldStale = false;
    // The version stays the same after a move in depth alone.
    if (_isPlaneStale) ++_planeVersion;
    _isPlaneStale = false;
    if (_parent) _parent->_hasFreshChild = true;
}

void SceneObject::settlePlane() const {
    // The ancestors must be settled too: one that stayed stale in both ways would return early
    // from `markWorldStale`, and its next change would never reach this object's watchers.
    if (_parent && _parent->_isPlaneStale) _parent->settlePlane();
    ++_planeVersion;
    _isPlaneStale = false;
    // No longer stale in both ways, so the next change to the parent must visit it.
    if (_parent) _parent->_hasFreshChild = true;
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    Component& attached = *_components.emplace_back(std::move(component));
    // Set before `refresh`, so that the component already knows its object there.
    attached._object = this;
    attached.refresh();
    return attached;
}

}  // namespace cb
