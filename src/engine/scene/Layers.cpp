/*
 * Keeps one table of layer names, which can be renamed by index and searched by name.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <string>

#include "engine/core/Lists.h"

namespace cb {

namespace {

std::array<std::string, Layers::count> names = {"Default", "", "", "", "", "UI"};

}  // namespace

void Layers::setName(int layer, std::string_view name) {
    if (std::string* slot = elementAt(names, layer)) *slot = name;
}

int Layers::find(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would match the first of them.
    return name.empty() ? -1 : indexOf(names, name);
}

}  // namespace cb
