/*
 * Keeps one table of named members per class, shared by the whole process.
 */
#include "framework/utils/NamedMembers.h"

#include <unordered_map>

namespace cb {

NamedMembers& NamedMembers::of(std::type_index type) {
    static std::unordered_map<std::type_index, NamedMembers> classes;
    return classes[type];
}

}  // namespace cb
