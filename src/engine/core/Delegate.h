#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace cb {

/// A callable with state of its own, which delegates share: a closure or a script function.
class Closure {
public:
    virtual ~Closure() = default;
    /// False for a script function whose environment was disposed.
    virtual bool isAlive() const { return true; }
    virtual bool isSameAs(const Closure& other) const { return this == &other; }
};

template <class Signature>
class Delegate;

/// Something to call back. Two delegates are equal when they have the same target and the same function.
///
///     CommonCallBack1 a = {this, &Bullet::onLanded};  // a method; it may leave out all the arguments
///     CommonCallBack1 b = &Sounds::onTick;            // a static function, likewise
///     CommonCallBack1 c = [id](const Value&) {};      // a closure: the only kind that allocates
///
/// Calling an unset delegate does nothing and gives a zero result. A delegate also counts as unset once its target,
/// if that is an `Object`, is gone, and once the environment of its script function was disposed.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    Delegate(T* target, Method method) : _invoke(&invokeMethod<ClassOf<Method>, Method>) {
        _target = const_cast<ClassOf<Method>*>(static_cast<const ClassOf<Method>*>(target));
        if constexpr (std::is_base_of_v<Object, T>) _targetId = target->objectId();
        store(method);
    }

    template <class Result, class... Params>
        requires(sizeof...(Params) == 0 || std::is_invocable_r_v<R, Result (*)(Params...), Args...>)
    Delegate(Result (*function)(Params...)) : _invoke(&invokeFunction<decltype(function)>) {
        store(function);
    }

    template <class F>
        requires(std::is_class_v<F> && !std::same_as<F, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F function) : Delegate(fromClosure(std::make_shared<Lambda<F>>(std::move(function)))) {}

    /// `C` is a `Closure` with a call operator.
    template <class C>
    static Delegate fromClosure(std::shared_ptr<C> closure) {
        Delegate delegate;
        delegate._invoke = &invokeClosure<C>;
        delegate._closure = std::move(closure);
        return delegate;
    }

    explicit operator bool() const {
        if (_closure) return _closure->isAlive();
        return _invoke && (_targetId.generation == 0 || Object::find(_targetId));
    }

    R operator()(Args... args) const { return *this ? _invoke(*this, std::forward<Args>(args)...) : R(); }

    bool operator==(const Delegate& other) const {
        if (_closure && other._closure) return _closure->isSameAs(*other._closure);
        return _invoke == other._invoke && _target == other._target && _targetId == other._targetId &&
               _function == other._function;
    }

    const Closure* closure() const { return _closure.get(); }

private:
    template <class Member, class Class>
    static Class* classOf(Member Class::*);
    template <class Method>
    using ClassOf = std::remove_pointer_t<decltype(classOf(std::declval<Method>()))>;

    template <class F>
    struct Lambda final : Closure {
        explicit Lambda(F body) : body(std::move(body)) {}
        R operator()(Args... args) { return static_cast<R>(body(std::forward<Args>(args)...)); }
        F body;
    };

    template <class Pointer>
    void store(Pointer pointer) {
        static_assert(sizeof(Pointer) <= sizeof(_function));
        std::memcpy(_function.data(), &pointer, sizeof(Pointer));
    }

    template <class Pointer>
    Pointer load() const {
        Pointer pointer;
        std::memcpy(&pointer, _function.data(), sizeof(Pointer));
        return pointer;
    }

    template <class T, class Method>
    static R invokeMethod(const Delegate& self, [[maybe_unused]] Args... args) {
        T* target = static_cast<T*>(self._target);
        if constexpr (std::is_invocable_v<Method, T*, Args...>) {
            return static_cast<R>((target->*self.load<Method>())(std::forward<Args>(args)...));
        } else {
            return static_cast<R>((target->*self.load<Method>())());
        }
    }

    template <class Function>
    static R invokeFunction(const Delegate& self, [[maybe_unused]] Args... args) {
        if constexpr (std::is_invocable_v<Function, Args...>) {
            return static_cast<R>(self.load<Function>()(std::forward<Args>(args)...));
        } else {
            return static_cast<R>(self.load<Function>()());
        }
    }

    template <class C>
    static R invokeClosure(const Delegate& self, Args... args) {
        // The call may overwrite the very delegate it came through.
        const std::shared_ptr<Closure> running = self._closure;
        return static_cast<C&>(*running)(std::forward<Args>(args)...);
    }

    R (*_invoke)(const Delegate&, Args...) = nullptr;
    void* _target = nullptr;
    ObjectId _targetId;
    std::array<uintptr_t, 2> _function{};
    std::shared_ptr<Closure> _closure;
};

/// Any number of listeners, called in the order they were added. A listener may add and remove listeners: one that
/// is removed is not called any more, and one that is added waits for the next time.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    void add(Listener listener) { _listeners.push_back(std::move(listener)); }

    /// Takes out the last equal listener.
    void remove(const Listener& listener) {
        for (size_t i = _listeners.size(); i-- > 0;) {
            if (_listeners[i] == listener) {
                _listeners[i] = nullptr;
                break;
            }
        }
        dropUnset();
    }

    void clear() {
        for (Listener& listener : _listeners) listener = nullptr;
        dropUnset();
    }

    bool empty() const {
        for (const Listener& listener : _listeners) {
            if (listener) return false;
        }
        return true;
    }

    void operator()(Args... args) {
        const Walk walk(*this);
        for (size_t i = 0, count = _listeners.size(); i < count; ++i) Listener{_listeners[i]}(args...);
    }

private:
    struct Walk {
        explicit Walk(Event& event) : event(event) { ++event._walks; }
        ~Walk() {
            --event._walks;
            event.dropUnset();
        }
        Event& event;
    };

    void dropUnset() {
        if (_walks == 0) std::erase_if(_listeners, [](const Listener& listener) { return !listener; });
    }

    std::vector<Listener> _listeners;
    int _walks = 0;
};

}  // namespace cb
