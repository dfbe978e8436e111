#pragma once

#include <vector>

#include "engine/core/FunctionRef.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace cb {

/// A value of up to four numbers that changes over time. It holds its first and last keys beyond them.
class Curve {
public:
    /// Reads keys `[time, value, ease]`. A value is a number, which fills all four places, a bool, a colour text, or a
    /// list of numbers, which `fill` completes. The ease, optional, leads to the next key; "step" holds the value until
    /// then. Throws `TemplateError`.
    static Curve fromJson(const Json& keys, Vec4 fill = {1, 1, 1, 1});
    /// Reads keys `[time, name]`, each of which holds the number that `indexOf` gives its name until the next key.
    static Curve fromNames(const Json& keys, FunctionRef<int(const Json& name)> indexOf);

    bool empty() const { return _keys.empty(); }
    float endTime() const { return empty() ? 0 : _keys.back().time; }

    Vec4 at(float time, Vec4 whenEmpty = {}) const;

private:
    struct Key {
        float time;
        Vec4 value;
        Ease ease;
        bool holds;
    };

    void add(const Key& key);

    std::vector<Key> _keys;
};

/// Where a time falls within a cycle of that length, which repeats in both directions. 0 for a cycle without length.
inline float timeInCycle(float time, float length) {
    return length > 0 ? time - std::floor(time / length) * length : 0;
}

}  // namespace cb
