/*
 * Registers the scene part of the script API on a ScriptModule. bindScene is the entry point: it
 * has bindSceneObject publish SceneObject, then adds Component, the static groups Scene, Layers
 * and Time, and a free function. Component types reach the helpers as names, which typeNamed turns
 * into ComponentTypes entries before anything is searched or created. Small lambdas stand in where
 * a native call takes or returns something a script should see differently.
 */
#include "bindings/Bindings.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/script/Binder.h"

namespace cb {

namespace {

// Turns a failed lookup into a script error, so callers can use the result unchecked and a
// misspelt name is not mistaken for a missing component.
const ComponentTypes::Type& typeNamed(const std::string& name) {
    const ComponentTypes::Type* type = ComponentTypes::find(name);
    if (!type) throw ScriptTypeError("no component type \"" + name + "\"");
    return *type;
}

// The first match in the object's component order wins; a second match stays hidden. Null means
// that the type is known but the object has no such component.
Component* getComponent(SceneObject& object, const std::string& typeName) {
    const ComponentTypes::Type& type = typeNamed(typeName);
    for (const auto& component : object.components()) {
        if (type.matches(*component)) return component.get();
    }
    return nullptr;
}

std::vector<Component*> getComponentsInChildren(SceneObject& object, const std::string& typeName,
                                                bool includeInactive) {
    // Resolved before the search, so an unknown name throws even when there is nothing to search.
    const ComponentTypes::Type& type = typeNamed(typeName);
    // The wanted type is known only at run time and can't be a template argument, so everything is
    // gathered as Component and then filtered. The matches keep their order.
    std::vector<Component*> found = object.getComponentsInChildren<Component>(includeInactive);
    std::erase_if(found, [&](const Component* component) { return !type.matches(*component); });
    return found;
}

Component& addComponent(SceneObject& object, const std::string& typeName) {
    const ComponentTypes::Type& type = typeNamed(typeName);
    // A type without a factory can still be looked up by name, but not created, so this has to be
    // checked before make is called.
    if (!type.make) throw ScriptTypeError("\"" + typeName + "\" is abstract");
    return object.attach(type.make());
}

void bindSceneObject(ScriptModule& module) {
    module.type<SceneObject>("SceneObject")
        .constructor(&Scene::create, defaults("", nullptr).orNull())
        .property("id", &SceneObject::id)
        .property("name", &SceneObject::name, &SceneObject::setName)
        .property("layer", &SceneObject::layer, &SceneObject::setLayer)
        .property("active", &SceneObject::activeSelf, &SceneObject::setActive)
        .property("activeInHierarchy", &SceneObject::activeInHierarchy)
        .method("setActive", &SceneObject::setActive)
        .method("destroy", &SceneObject::destroy)
        .property("parent", &SceneObject::parent)
        .method("setParent", &SceneObject::setParent, defaults(false).orNull())
        .property("childCount", &SceneObject::childCount)
        .method("childAt",
                [](SceneObject& self, int index) -> SceneObject& {
                    // A null from the native call becomes an error, so scripts need no null check:
                    // if index 5 finds nothing, the message is "no child 5".
                    if (SceneObject* child = self.childAt(index)) return *child;
                    throw std::out_of_range("no child " + std::to_string(index));
                })
        .method("find", &SceneObject::findPath)
        .property("siblingIndex", &SceneObject::siblingIndex, &SceneObject::setSiblingIndex)
        .property("localPosition", &SceneObject::localPosition, &SceneObject::setLocalPosition)
        .property("localEulerAngles", &SceneObject::localEulerAngles, &SceneObject::setLocalEulerAngles)
        .property("localScale", &SceneObject::localScale, &SceneObject::setLocalScale)
        .property("position", &SceneObject::position, &SceneObject::setPosition)
        .property("eulerAngles", &SceneObject::eulerAngles, &SceneObject::setEulerAngles)
        .method("transformPoint", &SceneObject::transformPoint)
        .method("inverseTransformPoint", &SceneObject::inverseTransformPoint)
        .method("getComponent", &getComponent)
        .method("getComponentsInChildren", &getComponentsInChildren, defaults(false))
        .method("addComponent", &addComponent);
}

}  // namespace

void bindScene(ScriptModule& module) {
    bindSceneObject(module);

    module.type<Component>("Component")
        .property("object", &Component::object)
        .property("enabled", &Component::enabled, &Component::setEnabled)
        .method("destroy", &Component::destroy);

    module.statics("Scene")
        .staticProperty("name", &Scene::name)
        .function("instantiate",
                  [](SceneObject& original, std::optional<SceneObject*> parent) -> SceneObject& {
                      // An omitted parent and an explicit null both arrive as nullptr.
                      return Scene::instantiate(original, parent.value_or(nullptr));
                  })
        .function("find", &Scene::find)
        .function("findRoot", &Scene::findRoot);

    module.statics("Layers").function("find", &Layers::find);

    // timeScale is bound as a field. The other three have a getter and no setter, so scripts can
    // read them but not assign them.
    module.statics("Time")
        .staticField("timeScale", &Time::timeScale)
        .staticProperty("deltaTime", [] { return Time::deltaTime; })
        .staticProperty("time", [] { return Time::time; })
        .staticProperty("frameCount", [] { return Time::frameCount; });

    // Whether a native object is still there: every other use of one that is gone throws.
    module.function("isAlive", [](const Value& object) { return !object.isNull(); });
}

}  // namespace cb
