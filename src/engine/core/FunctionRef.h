#pragma once

#include <type_traits>
#include <utility>

namespace cb {

template <class Signature>
class FunctionRef;

/// Lends a lambda to a function for the length of the call. It neither allocates nor owns: never store one.
template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F>
        requires std::is_invocable_r_v<R, const F&, Args...>
    FunctionRef(const F& function)
        : _function(&function), _invoke([](const void* erased, Args... args) -> R {
              return (*static_cast<const F*>(erased))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return _invoke(_function, std::forward<Args>(args)...); }

private:
    const void* _function;
    R (*_invoke)(const void*, Args...);
};

}  // namespace cb
