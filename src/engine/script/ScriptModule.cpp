/*
 * Keeps one process-wide list of modules and fills in what each one offers to scripts. Modules and
 * classes are looked up by name and made on first use, so the description of one module can be
 * spread over several places that each ask for it by name. The binders work on the entries that
 * are handed out here, and an environment reads the finished list through `all`.
 */
#include "engine/script/Binder.h"

namespace cb {

namespace {

std::deque<ScriptModule>& modules() {
    static auto& list = *new std::deque<ScriptModule>;  // never freed: an environment may live until exit
    return list;
}

// Searches linearly and appends on a miss. The list has to be a deque: growing it at the end
// leaves references to earlier entries valid, and callers hold such references while further
// modules or classes are added.
template <class T>
T& findOrAdd(std::deque<T>& list, std::string_view name) {
    const auto found = std::ranges::find(list, name, &T::name);
    if (found != list.end()) return *found;
    list.emplace_back().name = name;
    return list.back();
}

}  // namespace

// A function joins an existing member only if name, role and staticness all agree; overloads then
// stay in the order in which they were added. A getter and a setter of one name therefore remain
// two members, as do a static and an instance method.
void NativeClass::add(std::string_view memberName, NativeMember::Role role, bool isStatic, NativeFunction function) {
    for (NativeMember& member : members) {
        if (member.name == memberName && member.role == role && member.isStatic == isStatic) {
            return member.overloads.push_back(std::move(function));
        }
    }
    // The dot appears only between two non-empty parts: "Timer" and "start" give "Timer.start", a
    // class without a name gives "start", and a member without a name gives "Timer".
    const std::string_view dot = name.empty() || memberName.empty() ? "" : ".";
    members.push_back({std::string(memberName), std::string(name).append(dot).append(memberName), role, isStatic});
    members.back().overloads.push_back(std::move(function));
}

ScriptModule& ScriptModule::named(std::string_view name) {
    return findOrAdd(modules(), name);
}

const std::deque<ScriptModule>& ScriptModule::all() {
    return modules();
}

ClassBinder<void> ScriptModule::statics(std::string_view name) {
    return ClassBinder<void>(classNamed(name));
}

ScriptModule& ScriptModule::source(std::string_view code) {
    // The line break keeps the pieces apart, so that a piece ending in a line comment does not
    // swallow the start of the next one.
    extraSource.append(code).append("\n");
    return *this;
}

NativeClass& ScriptModule::classNamed(std::string_view className) {
    return findOrAdd(classes, className);
}

}  // namespace cb
