/*
 * Runs the one scene on the shared `sceneState()`, which holds the roots, the components awaiting
 * their start, the lists of each pass, the routines and the queues of things to destroy. `load`
 * and `instantiate` copy trees through `Copier`, which first makes the objects and then fills in
 * the fields, and switch the copies on last. `run` calls the hooks of one pass, while destruction
 * waits in the queues until `endFrame`. Hooks may change the scene while it is being walked, which
 * is why many loops here repeat or work on their own list.
 */
#include "engine/scene/Scene.h"

#include <exception>

#include "engine/core/Console.h"
#include "engine/core/Lists.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneState.h"

namespace cb {

namespace {

void callHook(Component& component, void (Component::*hook)()) {
    try {
        (component.*hook)();
    } catch (const std::exception& failure) {
        Console::exception(failure.what());
    }
}

}  // namespace

SceneState& sceneState() {
    static auto& state = *new SceneState;  // never freed: at exit, components must not outlive their services
    return state;
}

/// Copies a tree in two rounds, so that a field can refer to any part of it.
class Scene::Copier {
public:
    SceneObject& copyTree(const SceneObject& original, SceneObject* parent) {
        std::unique_ptr<SceneObject> root = copyObject(original);
        SceneObject& copy = *root;
        return copy.joinSiblings(std::move(root), parent);
    }

    void copyFields() {
        for (const auto& [original, copy] : _components) Fields::copy(*original, *copy, _copies);
    }

private:
    std::unique_ptr<SceneObject> copyObject(const SceneObject& original) {
        std::unique_ptr<SceneObject> copy(new SceneObject(original._name));
        _copies[original.objectId()] = copy.get();
        copy->isStatic = original.isStatic;
        copy->_layer = original._layer;
        copy->_activeSelf = original._activeSelf;
        copy->_localPosition = original._localPosition;
        // Both forms of the rotation are copied as they stand, since `setLocalRotation` would work
        // the angles out anew from the quaternion.
        copy->_localRotation = original._localRotation;
        copy->_localEulerAngles = original._localEulerAngles;
        copy->_localScale = original._localScale;
        for (const auto& component : original._components) {
            Component& twin = copy->attach(component->_makeAnother());
            twin._enabled = component->_enabled;
            _copies[component->objectId()] = &twin;
            _components.emplace_back(component.get(), &twin);
        }
        // Children go through the same copier, so their copies end up in the same map and
        // `copyFields` can link any two parts of the tree.
        for (const auto& child : original._children) copyTree(*child, copy.get());
        return copy;
    }

    Fields::Copies _copies;
    std::vector<std::pair<Component*, Component*>> _components;
};

const std::string& Scene::name() {
    return sceneState().name;
}

void Scene::load(std::string_view name, const SceneObject& contents) {
    clear();
    SceneState& scene = sceneState();
    scene.name = name;

    Copier copier;
    // Kept apart from `scene.roots`, which hooks may change while the new roots are being switched
    // on.
    std::vector<SceneObject*> roots;
    roots.reserve(contents._children.size());
    for (const auto& child : contents._children) roots.push_back(&copier.copyTree(*child, nullptr));
    copier.copyFields();
    // The flags of all roots are settled first; in a single loop, a hook of the first root would
    // find the later ones still inactive.
    for (SceneObject* root : roots) root->spreadActiveFlag();
    for (SceneObject* root : roots) root->refreshComponents();
    loaded(scene.name);
}

void Scene::clear() {
    SceneState& scene = sceneState();
    // `destroy` only queues the roots and `endFrame` removes them. Hooks that run meanwhile may
    // create new roots, so this repeats until none are left.
    while (!scene.roots.empty()) {
        for (const auto& root : scene.roots) root->destroy();
        endFrame();
    }
    scene.routines.clear();
    scene.name.clear();
}

SceneObject& Scene::create(std::string_view name, SceneObject* parent) {
    std::unique_ptr<SceneObject> owner(new SceneObject(name));
    SceneObject& object = *owner;
    object.joinSiblings(std::move(owner), nullptr);
    object.refreshActive();
    // The object is already a root here, so a parent that `setParent` refuses, such as a part of a
    // template, leaves it among the roots.
    object.setParent(parent);
    return object;
}

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    Copier copier;
    // A parent inside a template is ignored and the copy becomes a root.
    SceneObject& copy = copier.copyTree(original, parent && !parent->isPrototype() ? parent : nullptr);
    copier.copyFields();
    // Comes after `copyFields`, so that hooks run by the activation find the fields filled in.
    copy.refreshActive();
    return copy;
}

int Scene::rootCount() {
    return static_cast<int>(sceneState().roots.size());
}

SceneObject* Scene::rootAt(int index) {
    const auto* root = elementAt(sceneState().roots, index);
    return root ? root->get() : nullptr;
}

SceneObject* Scene::findRoot(std::string_view name) {
    for (const auto& root : sceneState().roots) {
        if (root->name() == name) return root.get();
    }
    return nullptr;
}

SceneObject* Scene::find(std::string_view nameOrPath) {
    const size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    // "uiRoot/cacheCtn" splits into "uiRoot" and "cacheCtn". Without a slash the rest is empty,
    // and `findPath` then returns the object itself.
    const std::string_view rest = slash == std::string_view::npos ? "" : nameOrPath.substr(slash + 1);

    SceneObject* found = nullptr;
    const auto consider = [&](SceneObject& object) {
        if (found || object.name() != first) return;
        // A match on the first name whose path leads nowhere, or to an inactive object, does not
        // end the search; later objects of that name are tried too.
        SceneObject* end = object.findPath(rest);
        if (end && end->activeInHierarchy()) found = end;
    };
    for (const auto& root : sceneState().roots) root->forEachInTree(consider, false);
    return found;
}

void Scene::run(Pass pass) {
    // Indexed by `Pass`, so the order must follow the values of that enum.
    constexpr void (Component::*hooks[])() = {&Component::onUpdate, &Component::onAnimate, &Component::onLateUpdate,
                                              &Component::onGui};
    SceneState& scene = sceneState();
    if (pass == Pass::Update) {
        scene.starting.forEach([&](Component& component) {
            // Both marks are cleared before the call, so an `onStart` that throws is not called
            // again.
            scene.starting.remove(component._startSlot);
            component._awaitsStart = false;
            callHook(component, &Component::onStart);
        });
    }
    scene.passes[size_t(pass)].forEach([&](Component& component) {
        // A component enabled too late for the starts above is passed over until an update pass
        // has started it.
        if (!component._awaitsStart) callHook(component, hooks[size_t(pass)]);
    });
    if (pass == Pass::Update) resumeRoutines();
}

void Scene::resumeRoutines() {
    auto& routines = sceneState().routines;
    for (SceneState::RunningRoutine& running : routines) {
        if (running.owner) running.routine.resume();
    }
    // Removal waits until the walk is over, so that the list does not shrink under it.
    std::erase_if(routines, [](const auto& running) { return !running.owner || running.routine.isDone(); });
}

void Scene::endFrame() {
    SceneState& scene = sceneState();
    while (!scene.doomedComponents.empty() || !scene.doomedObjects.empty()) {
        walkForward(scene.doomedComponents, [](Handle<Component> component) {
            // Something queued twice, or destroyed along with its parent, is gone by the time its
            // turn comes.
            if (component) destroyNow(*component);
        });
        scene.doomedComponents.clear();
        walkForward(scene.doomedObjects, [](Handle<SceneObject> object) {
            if (object) destroyNow(*object);
        });
        scene.doomedObjects.clear();
    }
}

void Scene::destroyNow(SceneObject& object) {
    object.setActive(false);
    // A hook may add to the tree or move a part out of it, so go over it until nothing is left to retire.
    for (bool retiredAny = true; retiredAny;) {
        retiredAny = false;
        object.forEachInTree([&](SceneObject& part) {
            for (size_t i = 0; i < part._components.size(); ++i) {
                retiredAny |= !part._components[i]->_isRetired;
                part._components[i]->retire();
            }
        });
    }
    // The returned pointer is dropped at once, which frees the object and everything below it.
    object.leaveSiblings();
}

void Scene::destroyNow(Component& component) {
    component.retire();
    auto& components = component.object()._components;
    // Looked up only after `retire`, since a hook run there could change the list and invalidate
    // the place.
    const auto place = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    // Holds the component until the function ends, so that it is freed when the list no longer
    // contains it.
    const std::unique_ptr<Component> owner = std::move(*place);
    components.erase(place);
}

}  // namespace cb
