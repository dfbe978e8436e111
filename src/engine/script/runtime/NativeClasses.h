#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/script/ScriptModule.h"
#include "engine/script/runtime/ScriptRuntime.h"

namespace cb {

/// The constructors, prototypes and functions that the `ScriptModule`s describe, as objects of one environment.
/// A class is made when it is first imported or handed to a script.
class NativeClasses {
public:
    /// An object with a member for each of the module's exports.
    JSObject* makeExports(const ScriptModule& module);

    /// The prototype of the most derived bound class that the object belongs to.
    JSObject* prototypeFor(const Object& object);

private:
    struct Made {
        JS::PersistentRootedObject constructor;
        JS::PersistentRootedObject prototype;
    };

    const Made& made(const NativeClass& described);

    std::unordered_map<const NativeClass*, Made> _made;
    std::unordered_map<std::type_index, const NativeClass*> _classOfType;
};

}  // namespace cb
