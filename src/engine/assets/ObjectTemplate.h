#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/core/Json.h"

namespace cb {

class Prototype;
class SceneObject;

/// A tree of scene objects to make copies of. `Prototype` describes the format.
class ObjectTemplate : public Asset {
public:
    static constexpr const char* extension = ".template";

    /// Finds the assets it names through `Assets`. A root without a name takes `defaultName`. Throws `TemplateError`.
    explicit ObjectTemplate(const Json& json, std::string_view defaultName = {});
    ~ObjectTemplate() override;

    SceneObject& root() const;
    SceneObject& instantiate(SceneObject* parent = nullptr) const;

private:
    std::unique_ptr<Prototype> _prototype;
};

}  // namespace cb
