/*
 * Keeps one table for the whole program, from a component's name to its type.
 */
#include "engine/scene/ComponentTypes.h"

#include "engine/core/OrderedMap.h"

namespace cb {

namespace {

OrderedMap<std::string, ComponentTypes::Type> types;

}  // namespace

const ComponentTypes::Type* ComponentTypes::find(std::string_view name) {
    return types.find(name);
}

void ComponentTypes::add(std::string_view name, Type type) {
    // Adding a name again replaces its type.
    types[name] = type;
}

}  // namespace cb
