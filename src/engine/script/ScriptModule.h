#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/script/ScriptValues.h"

namespace cb {

/// How a bound function treats the arguments that a script leaves out or makes null.
struct CallOptions {
    /// For the last parameters, when a call leaves them out.
    Values defaults;
    /// Lets null through to pointer parameters. Without it null is a TypeError, so no function need expect one.
    bool acceptsNull = false;

    CallOptions orNull() && { return {std::move(defaults), true}; }
};

/// One C++ function as scripts see it.
struct NativeFunction {
    void (*invoke)(const NativeFunction&, const ScriptCall&) = nullptr;
    bool (*fits)(const ScriptCall&) = nullptr;
    std::shared_ptr<const void> target;
    int arity = 0;
    CallOptions options;
};

/// A method, or one half of a property. Functions that were given the same name are its overloads.
struct NativeMember {
    enum class Role { Constructor, Method, Getter, Setter };

    std::string name;
    std::string fullName;  ///< "Class.name", for error messages
    Role role;
    bool isStatic;
    std::vector<NativeFunction> overloads;
};

struct NativeClass {
    std::string name;
    const std::type_info* type = nullptr;
    const std::type_info* base = nullptr;
    bool (*matches)(const Object&) = nullptr;
    std::deque<NativeMember> members;

    void add(std::string_view memberName, NativeMember::Role role, bool isStatic, NativeFunction function);
};

template <class T>
class ClassBinder;

/// A module of native classes and functions that scripts import by its bare name. It is described once, through
/// Binder.h, before the first environment is made; every environment then offers it.
class ScriptModule {
public:
    static ScriptModule& named(std::string_view name);
    static const std::deque<ScriptModule>& all();

    /// Exports the class `T`, whose nearest bound base class is `Base`. Naming it again adds to the same class.
    template <class T, class Base = void>
    ClassBinder<T> type(std::string_view name);

    /// Exports a name that only has static members.
    ClassBinder<void> statics(std::string_view name);

    template <class F>
    ScriptModule& function(std::string_view name, F function, CallOptions options = {});

    /// Appends JavaScript to the module. It sees the module's exports and may add its own.
    ScriptModule& source(std::string_view code);

    std::string name;
    std::deque<NativeClass> classes;
    NativeClass functions;
    std::string extraSource;

private:
    NativeClass& classNamed(std::string_view className);
};

}  // namespace cb
