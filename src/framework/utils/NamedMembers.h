#pragma once

#include <string>
#include <typeindex>

#include "engine/core/OrderedMap.h"
#include "framework/CallBacks.h"

namespace cb {

struct NamedMethod {
    std::string name;
    int parameterCount = 0;
    bool isPublic = true;
    /// Gets the object, which a class method ignores, and exactly `parameterCount` values.
    Delegate<Value(Object*, const Values&)> invoke;
};

/// The members of one class that can be reached by name, through the `damic...` operations of `TableUtils`.
struct NamedMembers {
    /// Empty until the class fills it in.
    static NamedMembers& of(std::type_index type);

    OrderedMap<std::string, Delegate<Value(Object&)>> getters;
    OrderedMap<std::string, Delegate<void(Object&, const Value&)>> setters;
    OrderedMap<std::string, NamedMethod> methods;
};

}  // namespace cb
