#pragma once

#include <memory>

#include "engine/core/Json.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace cb {

/// A tree of objects outside the scene, built from a JSON template, for `Scene::instantiate` and `Scene::load` to
/// copy. No hook of its components ever runs. Every key of a template is optional:
///
///     {"name": "car", "active": true, "layer": "Default", "static": false,
///      "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
///      "components": [{"type": "SpriteRenderer", "enabled": true, "sprite": "..."}],
///      "children": [{"name": "wheel"}]}
///
/// A layer is given by name or number. A component's other keys are those that it lists to `Fields`.
class Prototype {
public:
    /// Throws `TemplateError`.
    explicit Prototype(const Json& json, const AssetFinder& findAsset = {});

    SceneObject& root() const { return *_root; }

private:
    struct Unread;

    static std::unique_ptr<SceneObject> build(const Json& json, std::vector<Unread>& components);

    std::unique_ptr<SceneObject> _root;
};

}  // namespace cb
