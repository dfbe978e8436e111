#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace cb {

/// A value of up to four numbers that changes over time. It holds its first and last keys beyond them.
class Curve {
public:
    Curve() = default;
    /// Reads keys `[time, value, ease]`. A value is a number, which fills all four places, a bool, or a list of
    /// numbers, which `fill` completes. The ease, optional, leads to the next key; "step" holds the value until then.
    explicit Curve(const Json& keys, Vec4 fill = {1, 1, 1, 1});

    bool empty() const { return _keys.empty(); }
    float endTime() const { return empty() ? 0 : _keys.back().time; }

    /// Adds a key that holds until the next. Keys are kept in order of time.
    void addStep(float time, float value);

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

}  // namespace cb
