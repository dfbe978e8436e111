/*
 * Turns a JSON template into a detached object tree in two phases. `build` recurses through the
 * JSON, makes each object, attaches its components and queues every component together with its
 * JSON. Once the whole tree stands, the constructor reads the queued components' fields, passing
 * the root along so that a field can refer to an object built later. Errors gain the names of the
 * objects or components they came from on their way out.
 */
#include "engine/scene/Prototype.h"

#include <fmt/format.h>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Layers.h"

namespace cb {

namespace {

/// An object's own keys.
struct ObjectKeys {
    std::string name;
    bool active = true;
    bool isStatic = false;
    // Stays raw JSON because it may be a name or a number; `layerOf` settles which.
    Json layer = Layers::standard;
    Vec3 position, rotation, scale{1, 1, 1};
    std::vector<Json> components, children;

    void describe(Fields& fields) {
        fields("name", name);
        fields("active", active);
        fields("static", isStatic);
        fields("layer", layer);
        fields("position", position);
        fields("rotation", rotation);
        fields("scale", scale);
        fields("components", components);
        fields("children", children);
    }
};

/// A component's keys: the two that all have, then its own.
struct ComponentKeys {
    Component& component;
    std::string type;
    bool enabled = true;

    void describe(Fields& fields) {
        fields("type", type);
        fields("enabled", enabled);
        component.describe(fields);
    }
};

int layerOf(const Json& layer) {
    const int number = layer.isNumber() ? layer.asInt() : Layers::find(layer.asString());
    // The mask is 0 for every number outside 0 to 31, which also covers the -1 of an unknown name.
    if (!Layers::maskOf(number)) throw TemplateError("no layer " + layer.dump());
    return number;
}

std::unique_ptr<Component> makeComponent(const Json& json) {
    const ComponentTypes::Type* type = ComponentTypes::find(json.find("type").asString());
    if (!type || !type->make) throw TemplateError("no component type " + json.find("type").dump());
    return type->make();
}

}  // namespace

/// A component whose fields wait until every object they could name exists.
struct Prototype::Unread {
    Component* component;
    Json json;
};

Prototype::Prototype(const Json& json, const AssetFinder& findAsset) {
    std::vector<Unread> components;
    _root = build(json, components);
    for (const auto& [component, values] : components) {
        try {
            ComponentKeys keys{*component};
            Fields::read(keys, values, _root.get(), findAsset);
            component->setEnabled(keys.enabled);
        } catch (const TemplateError& error) {
            throw TemplateError(fmt::format("{} of \"{}\": {}", values.find("type").asString(),
                                            component->object().name(), error.what()));
        }
    }
}

std::unique_ptr<SceneObject> Prototype::build(const Json& json, std::vector<Unread>& components) {
    try {
        ObjectKeys keys;
        Fields::read(keys, json, nullptr, {});

        std::unique_ptr<SceneObject> object(new SceneObject(keys.name));
        // Must come before `setActive`: the flag keeps `spreadActiveFlag` from ever making the
        // object active in the hierarchy.
        object->_isPrototype = true;
        object->isStatic = keys.isStatic;
        object->setActive(keys.active);
        object->setLayer(layerOf(keys.layer));
        object->setLocalPosition(keys.position);
        object->setLocalEulerAngles(keys.rotation);
        object->setLocalScale(keys.scale);
        for (const Json& values : keys.components)
            components.push_back({&object->attach(makeComponent(values)), values});
        for (const Json& values : keys.children) {
            std::unique_ptr<SceneObject> child = build(values, components);
            // Taken before the move, since `child` gives up its pointer in the call below.
            SceneObject& joined = *child;
            joined.joinSiblings(std::move(child), object.get());
        }
        return object;
    } catch (const TemplateError& error) {
        // Each level of nesting adds its own name in front, so a bad layer on the wheel of a car
        // reads: in "car": in "wheel": no layer 40.
        throw TemplateError(fmt::format("in \"{}\": {}", json.find("name").asString(), error.what()));
    }
}

}  // namespace cb
