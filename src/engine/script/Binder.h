#pragma once

#include <functional>
#include <utility>

#include "engine/script/Convert.h"
#include "engine/script/ScriptModule.h"

// One line shows scripts one member:
//
//     module.type<Turret, Building>("Turret")
//         .constructor<int>()                                    // new Turret(3); or .constructor(&makeTurret)
//         .method("fire", &Turret::fire, defaults(1, true))      // the last two arguments may be left out
//         .method("aim", overload<Vec3>(&Turret::aim))           // a name given twice is an overload set
//         .method("aim", overload<Enemy*>(&Turret::aim), acceptsNull())
//         .method("reload", [](Turret& self) { self.ammo = 9; })
//         .field("ammo", &Turret::ammo)                          // a delegate field takes a script function
//         .property("range", &Turret::range, &Turret::setRange)  // read-only without the setter
//         .function("count", &Turret::count)                     // static, like the three below
//         .staticField("onFired", &Turret::onFired)
//         .staticProperty("instance", &Turret::instance)
//         .constant("MAX_AMMO", 9);
//
// Convert.h says which types cross. Optional, list, JSON, delegate and `Value` arguments may be null or left out.

namespace cb {

template <class... Defaults>
CallOptions defaults(Defaults... values) {
    return {Values{Value(values)...}};
}

inline CallOptions acceptsNull() {
    return {{}, true};
}

namespace binder {

/// Picks the function with these parameters out of an overload set.
template <class... Params>
struct Overload {
    template <class R>
    constexpr auto operator()(R (*function)(Params...)) const {
        return function;
    }
    template <class R, class C>
    constexpr auto operator()(R (C::*method)(Params...)) const {
        return method;
    }
    template <class R, class C>
    constexpr auto operator()(R (C::*method)(Params...) const) const {
        return method;
    }
};

template <class... Types>
struct List {};

// Only ever asked for their result type: a callable's parameters, with a method's object first.
template <class R, class... P>
List<P...> parametersOf(R (*)(P...));
template <class R, class C, class... P>
List<C&, P...> parametersOf(R (C::*)(P...));
template <class R, class C, class... P>
List<const C&, P...> parametersOf(R (C::*)(P...) const);
template <class First, class... Rest>
List<Rest...> withoutFirst(List<First, Rest...>);
template <class Lambda>
auto parametersOf(const Lambda&) -> decltype(withoutFirst(parametersOf(&Lambda::operator())));

template <class Param>
using ConvertParam = Convert<std::remove_cvref_t<Param>>;

/// An object that the call leaves out is refused even where null is let through: only a null that is given means none.
template <class Param>
decltype(auto) read(ScriptIn in, bool acceptsNull, bool isGiven) {
    if constexpr (requires { ConvertParam<Param>::isPointer; }) {
        if ((!acceptsNull || !isGiven) && in.isNull()) in.reject("an object");
    }
    return ConvertParam<Param>::from(in);
}

template <class F, bool hasSelf, class Params, class Indices>
struct Thunk;

template <class F, bool hasSelf, class... Params, size_t... index>
struct Thunk<F, hasSelf, List<Params...>, std::index_sequence<index...>> {
    static ScriptIn input(const ScriptCall& call, int i) {
        return hasSelf && i == 0 ? ScriptIn(call.self) : call.argument(i - hasSelf);
    }

    /// By the script, or by a default.
    static bool isGiven(const NativeFunction& native, const ScriptCall& call, int i) {
        const int argument = i - hasSelf;
        const int firstDefault = native.arity - static_cast<int>(native.options.defaults.size());
        return argument < 0 || argument < call.given || argument >= firstDefault;
    }

    static bool fits([[maybe_unused]] const ScriptCall& call) {
        return (((hasSelf && index == 0) || ConvertParam<Params>::fits(input(call, index))) && ...);
    }

    static void invoke(const NativeFunction& native, [[maybe_unused]] const ScriptCall& call) {
        const auto run = [&]() -> decltype(auto) {
            return std::invoke(*static_cast<const F*>(native.target.get()),
                               read<Params>(input(call, index), native.options.acceptsNull && (index > 0 || !hasSelf),
                                            isGiven(native, call, static_cast<int>(index)))...);
        };
        if constexpr (std::is_void_v<decltype(run())>) {
            run();
        } else {
            ConvertParam<decltype(run())>::to(ScriptOut(call.result), run());
        }
    }
};

template <bool hasSelf, class F, class... Params>
NativeFunction wrapWith(F function, List<Params...>, CallOptions options) {
    using Call = Thunk<F, hasSelf, List<Params...>, std::index_sequence_for<Params...>>;
    const std::shared_ptr<const void> target(
        new F(std::move(function)), +[](const void* erased) { delete static_cast<const F*>(erased); });
    return {&Call::invoke, &Call::fits, target, int(sizeof...(Params)) - hasSelf, std::move(options)};
}

template <bool hasSelf, class F>
NativeFunction wrap(F function, CallOptions options = {}) {
    return wrapWith<hasSelf>(function, decltype(parametersOf(function))(), std::move(options));
}

}  // namespace binder

template <class... Params>
inline constexpr binder::Overload<Params...> overload;

template <class T>
class ClassBinder {
public:
    explicit ClassBinder(NativeClass& described) : _class(described) {}

    template <class... Params>
    ClassBinder& constructor(CallOptions options = {}) {
        return constructor([](Params... args) { return std::make_shared<T>(std::forward<Params>(args)...); },
                           std::move(options));
    }

    template <class Factory>
        requires(!std::same_as<Factory, CallOptions>)
    ClassBinder& constructor(Factory factory, CallOptions options = {}) {
        return add<false>("", Role::Constructor, factory, std::move(options));
    }

    /// A member function, or any function that takes the object first.
    template <class F>
    ClassBinder& method(std::string_view name, F method, CallOptions options = {}) {
        return add<true>(name, Role::Method, method, std::move(options));
    }

    template <class Getter>
    ClassBinder& property(std::string_view name, Getter getter) {
        return add<true>(name, Role::Getter, getter, {});
    }

    /// A setter is always handed null when the script assigns it.
    template <class Getter, class Setter>
    ClassBinder& property(std::string_view name, Getter getter, Setter setter) {
        return property(name, getter).template add<true>(name, Role::Setter, setter, acceptsNull());
    }

    template <class Owner, class Member>
    ClassBinder& readOnlyField(std::string_view name, Member Owner::*member) {
        return property(name, [member](Owner& self) -> const Member& { return self.*member; });
    }

    template <class Owner, class Member>
    ClassBinder& field(std::string_view name, Member Owner::*member) {
        readOnlyField(name, member);
        const auto setter = [member](Owner& self, Member value) { self.*member = std::move(value); };
        return add<true>(name, Role::Setter, setter, acceptsNull());
    }

    template <class F>
    ClassBinder& function(std::string_view name, F function, CallOptions options = {}) {
        return add<false>(name, Role::Method, function, std::move(options));
    }

    template <class Getter>
    ClassBinder& staticProperty(std::string_view name, Getter getter) {
        return add<false>(name, Role::Getter, getter, {});
    }

    template <class Getter, class Setter>
    ClassBinder& staticProperty(std::string_view name, Getter getter, Setter setter) {
        return staticProperty(name, getter).template add<false>(name, Role::Setter, setter, acceptsNull());
    }

    /// Read-only when the variable is const.
    template <class Variable>
    ClassBinder& staticField(std::string_view name, Variable* variable) {
        staticProperty(name, [variable]() -> const Variable& { return *variable; });
        if constexpr (!std::is_const_v<Variable>) {
            const auto setter = [variable](Variable value) { *variable = std::move(value); };
            add<false>(name, Role::Setter, setter, acceptsNull());
        }
        return *this;
    }

    template <class Constant>
    ClassBinder& constant(std::string_view name, Constant value) {
        return staticProperty(name, [value] { return value; });
    }

private:
    using Role = NativeMember::Role;

    template <bool hasSelf, class F>
    ClassBinder& add(std::string_view name, Role role, F function, CallOptions options) {
        _class.add(name, role, !hasSelf, binder::wrap<hasSelf>(std::move(function), std::move(options)));
        return *this;
    }

    NativeClass& _class;
};

template <class T, class Base>
ClassBinder<T> ScriptModule::type(std::string_view className) {
    NativeClass& described = classNamed(className);
    if constexpr (std::derived_from<T, Object>) {
        described.type = &typeid(T);
        described.matches = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
    }
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::derived_from<T, Base>);
        described.base = &typeid(Base);
    }
    return ClassBinder<T>(described);
}

template <class F>
ScriptModule& ScriptModule::function(std::string_view functionName, F function, CallOptions options) {
    ClassBinder<void>(functions).function(functionName, std::move(function), std::move(options));
    return *this;
}

}  // namespace cb
