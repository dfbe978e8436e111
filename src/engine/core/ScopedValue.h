#pragma once

#include <type_traits>
#include <utility>

namespace cb {

/// Gives a variable another value until the end of the scope: re-entry guards, depth counters.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : _variable(variable), _before(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { _variable = std::move(_before); }

private:
    T& _variable;
    T _before;
};

}  // namespace cb
