/*
 * Builds script constructors, prototypes and functions from the native descriptions, and carries
 * scripts' calls to them. `makeExports` and `prototypeFor` both go through `made`, which builds a
 * class once, its bases included, and remembers it. Each function made for a member keeps that
 * member's address in a reserved slot. When a script calls it, `callMember` reads the slot, picks
 * an overload, fills in defaults and invokes the native function; `construct` adds the handling of
 * `new` and script subclasses.
 */
#include "engine/script/runtime/NativeClasses.h"

#include <js/PropertyAndElement.h>
#include <js/Realm.h>
#include <jsfriendapi.h>

namespace cb {

namespace {

using Role = NativeMember::Role;

// Calls

ScriptCall callOf(const JS::Value* arguments, size_t count, const JS::CallArgs& args, JS::MutableHandleValue result) {
    // `base() + 1` is the `this` value, which follows the callee in the engine's call layout.
    // `count` may include padding, whereas the last field says how many arguments the script
    // really passed: two passed and padded to four gives a count of 4 and 2 given.
    return {reinterpret_cast<const uint64_t*>(arguments), static_cast<int>(count), args.base() + 1, result.address(),
            static_cast<int>(std::min<size_t>(count, args.length()))};
}

int requiredCount(const NativeFunction& function) {
    // Defaults belong to the last parameters: an arity of 3 with one default leaves 2 required.
    return function.arity - static_cast<int>(function.options.defaults.size());
}

/// Hands `use` the call as `function` is to see it: with its defaults for the arguments that are undefined, and, when
/// `nullForTheRest`, null for those left out that have none.
template <class Use>
void withDefaults(const NativeFunction& function, const JS::CallArgs& args, JS::MutableHandleValue result, Use use,
                  bool nullForTheRest = false) {
    // With nothing to fill in, the script's arguments are passed on as they are, even if there are
    // more than the arity.
    if (function.options.defaults.empty() && !nullForTheRest) {
        return use(callOf(args.array(), args.length(), args, result));
    }

    JS::RootedValueVector padded(ScriptRuntime::context());
    // Sized to the arity, so surplus arguments are dropped on this path and missing ones start as
    // undefined.
    ScriptRuntime::check(padded.resize(function.arity));
    for (int i = 0; i < function.arity; ++i) {
        padded[i].set(args.get(i));
        // With an arity of 3 and one default, parameter 2 gets index 0 and parameters 0 and 1 get
        // negative ones. An undefined that the script passed itself is replaced too.
        if (const int index = i - requiredCount(function); index >= 0 && padded[i].isUndefined()) {
            ScriptOut(padded[i].address()).setValue(function.options.defaults[index]);
        } else if (nullForTheRest && i >= static_cast<int>(args.length())) {
            // Applies to arguments that were left out; an explicit undefined without a default
            // stays undefined.
            padded[i].setNull();
        }
    }
    ScriptCall call = callOf(padded.begin(), padded.length(), args, result);
    // The nulls count as given, so the native function sees a complete call.
    if (nullForTheRest) call.given = call.count;
    use(call);
}

/// The first overload that fits and needs no more than it was given; else the first that takes the rest as null.
const NativeFunction& chooseOverload(const NativeMember& member, const JS::CallArgs& args,
                                     JS::MutableHandleValue result) {
    const int given = static_cast<int>(args.length());
    const NativeFunction* loose = nullptr;
    for (const NativeFunction& function : member.overloads) {
        bool fits = false;
        // An overload with fewer parameters than there are arguments is passed over, so surplus
        // arguments are not silently lost here.
        if (given <= function.arity) {
            withDefaults(function, args, result, [&](const ScriptCall& call) { fits = function.fits(call); });
        }
        // For one argument, an overload with three required parameters may fit first, but it is
        // just remembered as `loose`; a later one with a single parameter that fits still wins.
        if (fits && given >= requiredCount(function)) return function;
        if (fits && !loose) loose = &function;
    }
    if (!loose) throw ScriptTypeError("no overload takes these arguments");
    return *loose;
}

const NativeMember& memberOf(const JS::CallArgs& args) {
    return *static_cast<const NativeMember*>(js::GetFunctionNativeReserved(&args.callee(), 0).toPrivate());
}

bool callMember(JSContext* cx, unsigned argc, JS::Value* vp) {
    const JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const NativeMember& member = memberOf(args);
    // The result has its own root because the return slot is the callee's slot, and the call may
    // still need the original frame.
    JS::RootedValue result(cx);
    try {
        const bool isOverloaded = member.overloads.size() > 1;
        const NativeFunction& function = isOverloaded ? chooseOverload(member, args, &result) : member.overloads[0];
        // This is for overloaded members alone. A member with one overload gets missing arguments
        // as missing, and it is up to that function to judge them.
        const bool takesTheRestAsNull = isOverloaded && static_cast<int>(args.length()) < requiredCount(function);
        withDefaults(
            function, args, &result, [&](const ScriptCall& call) { function.invoke(function, call); },
            takesTheRestAsNull);
    } catch (const std::exception& failure) {
        return ScriptRuntime::raise(member.fullName, failure);
    }
    args.rval().set(result);
    return true;
}

bool construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    const JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!args.isConstructing()) return ScriptRuntime::raise(memberOf(args).fullName, ScriptTypeError("needs `new`"));

    const JS::RootedObject target(cx, &args.newTarget().toObject());
    // `new.target` differs from the callee when a script class extends this one and calls
    // `super()`. The comparison must precede `callMember`, whose result overwrites the callee.
    const bool isScriptSubclass = target != &args.callee();
    if (!callMember(cx, argc, vp)) return false;
    if (!args.rval().isObject()) return ScriptRuntime::raise("new", std::runtime_error("nothing was made"));
    if (!isScriptSubclass) return true;

    // The factory knows nothing of the script class, so the object arrives with the native
    // prototype. Swapping in the subclass's prototype makes its methods visible; if `prototype` is
    // no object, the native one stays.
    const JS::RootedObject twin(cx, &args.rval().toObject());
    JS::RootedValue prototype(cx);
    if (!JS_GetProperty(cx, target, "prototype", &prototype)) return false;
    const JS::RootedObject subclass(cx, prototype.isObject() ? &prototype.toObject() : nullptr);
    return !subclass || JS_SetPrototype(cx, twin, subclass);
}

// Stands in as constructor for a class without a factory, with or without `new`. Its reserved slot
// holds null, so it must not call `memberOf`.
bool refuseToConstruct(JSContext*, unsigned, JS::Value*) {
    return ScriptRuntime::raise("new", ScriptTypeError("scripts cannot make objects of this class"));
}

// Definitions

JSObject* makeFunction(JSNative native, unsigned flags, const std::string& name, const NativeMember* member) {
    JSFunction* function = js::NewFunctionWithReserved(ScriptRuntime::context(), native, 0, flags, name.c_str());
    JSObject* object = JS_GetFunctionObject(ScriptRuntime::check(function));
    // The const is cast away just to fit the slot's pointer type; `memberOf` puts it back. The
    // member is not copied, so its description must outlive the function.
    js::SetFunctionNativeReserved(object, 0, JS::PrivateValue(const_cast<NativeMember*>(member)));
    return object;
}

JSObject* makeFunction(const NativeMember* member) {
    // Null for a null member lets a getter without a setter become a read-only property.
    return member ? makeFunction(&callMember, 0, member->name, member) : nullptr;
}

const NativeMember* findMember(const NativeClass& described, Role role, std::string_view name, bool isStatic) {
    for (const NativeMember& member : described.members) {
        if (member.role == role && member.isStatic == isStatic && member.name == name) return &member;
    }
    return nullptr;
}

void defineMembers(const NativeClass& described, JS::HandleObject statics, JS::HandleObject prototype) {
    JSContext* cx = ScriptRuntime::context();
    for (const NativeMember& member : described.members) {
        // A setter is defined along with the getter of its name, and constructors are handled by
        // `made`, so both are skipped here.
        if (member.role != Role::Method && member.role != Role::Getter) continue;
        const JS::HandleObject holder = member.isStatic ? statics : prototype;
        const JS::RootedObject function(cx, makeFunction(&member));
        if (member.role == Role::Method) {
            ScriptRuntime::check(JS_DefineProperty(cx, holder, member.name.c_str(), function, 0));
        } else {
            const JS::RootedObject setter(
                cx, makeFunction(findMember(described, Role::Setter, member.name, member.isStatic)));
            ScriptRuntime::check(JS_DefineProperty(cx, holder, member.name.c_str(), function, setter, 0));
        }
    }
}

/// Calls `visit` for every class of every module.
void forEachClass(FunctionRef<void(const NativeClass&)> visit) {
    for (const ScriptModule& module : ScriptModule::all()) {
        for (const NativeClass& described : module.classes) visit(described);
    }
}

// Compares the type information by value, and the first class that matches is taken. Null means
// that the class has no bound base.
const NativeClass* baseOf(const NativeClass& derived) {
    const NativeClass* base = nullptr;
    forEachClass([&](const NativeClass& candidate) {
        if (!base && derived.base && candidate.type && *candidate.type == *derived.base) base = &candidate;
    });
    return base;
}

const NativeClass* deepestClassOf(const Object& object) {
    const NativeClass* deepest = nullptr;
    int greatestDepth = 0;
    forEachClass([&](const NativeClass& candidate) {
        if (!candidate.matches || !candidate.matches(object)) return;
        int depth = 0;
        for (const NativeClass* link = &candidate; link; link = baseOf(*link)) ++depth;
        // An exact match of type beats any chain of bases, however long.
        if (*candidate.type == typeid(object)) depth = INT32_MAX;
        // `exchange` returns the depth that was greatest before this candidate. For depths 1, 3
        // and 2 the second class replaces the first, and the third fails because 2 is not above 3.
        // Equal depths keep the earlier class.
        if (depth > std::exchange(greatestDepth, std::max(depth, greatestDepth))) deepest = &candidate;
    });
    return deepest;
}

}  // namespace

JSObject* NativeClasses::makeExports(const ScriptModule& module) {
    JSContext* cx = ScriptRuntime::context();
    const JS::RootedObject exports(cx, ScriptRuntime::check(JS_NewPlainObject(cx)));
    for (const NativeClass& described : module.classes) {
        ScriptRuntime::check(JS_DefineProperty(cx, exports, described.name.c_str(), made(described).constructor, 0));
    }
    // A module's free functions are described like a class's members but have no prototype, so
    // they have to be static to find a holder.
    defineMembers(module.functions, exports, nullptr);
    return exports;
}

JSObject* NativeClasses::prototypeFor(const Object& object) {
    // The answer is kept for the object's dynamic type and then serves all objects of that type,
    // so `matches` must not depend on an object's state. A type without a bound class is
    // remembered as null, which saves the search next time.
    const auto [place, isNew] = _classOfType.try_emplace(typeid(object));
    if (isNew) place->second = deepestClassOf(object);
    return place->second ? made(*place->second).prototype.get() : JS::GetRealmObjectPrototype(ScriptRuntime::context());
}

const NativeClasses::Made& NativeClasses::made(const NativeClass& described) {
    if (const auto known = _made.find(&described); known != _made.end()) return known->second;

    JSContext* cx = ScriptRuntime::context();
    const NativeMember* factory = findMember(described, Role::Constructor, "", true);
    // The map's references survive insertions, so `fresh` stays valid while the calls for the base
    // below add entries. The key is an address, so descriptions must not move.
    Made& fresh = _made[&described];
    fresh.constructor.init(
        cx, makeFunction(factory ? &construct : &refuseToConstruct, JSFUN_CONSTRUCTOR, described.name, factory));
    fresh.prototype.init(cx, ScriptRuntime::check(JS_NewPlainObject(cx)));
    ScriptRuntime::check(JS_LinkConstructorAndPrototype(cx, fresh.constructor, fresh.prototype));
    if (const NativeClass* base = baseOf(described)) {
        // Linking the constructors lets static members be inherited, and linking the prototypes
        // does the same for the others.
        ScriptRuntime::check(JS_SetPrototype(cx, fresh.constructor, made(*base).constructor));
        ScriptRuntime::check(JS_SetPrototype(cx, fresh.prototype, made(*base).prototype));
    }
    defineMembers(described, fresh.constructor, fresh.prototype);
    return fresh;
}

}  // namespace cb
