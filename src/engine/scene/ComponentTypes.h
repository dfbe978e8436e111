#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Component.h"

namespace cb {

/// The names by which templates and scripts ask for components. Each module has one function that adds its own.
class ComponentTypes {
public:
    struct Type {
        std::unique_ptr<Component> (*make)() = nullptr;  ///< null for an abstract class
        bool (*matches)(const Component&) = nullptr;     ///< true for subclasses too
    };

    template <class T>
    static void add(std::string_view name) {
        Type type{.matches = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }};
        if constexpr (std::is_default_constructible_v<T>) type.make = &Component::make<T>;
        add(name, type);
    }

    /// Null for an unknown name.
    static const Type* find(std::string_view name);

private:
    static void add(std::string_view name, Type type);
};

}  // namespace cb
