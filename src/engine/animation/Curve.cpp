#include "engine/animation/Curve.h"

#include <algorithm>

namespace cb {
namespace {

Vec4 readValue(const Json& value, Vec4 fill) {
    if (value.isBool()) return Vec4(value.asBool() ? 1 : 0);
    if (!value.isArray()) return Vec4(value.asFloat());
    for (int i = 0; i < std::min(value.size(), 4); ++i) fill[i] = value[i].asFloat();
    return fill;
}

}  // namespace

Curve::Curve(const Json& keys, Vec4 fill) {
    for (const Json key : keys) {
        const std::string ease = key[2].asString();
        add({key[0].asFloat(), readValue(key[1], fill), easeNamed(ease).value_or(Ease::Linear),
             ease == "step" || key[1].isBool()});
    }
}

void Curve::addStep(float time, float value) {
    add({time, Vec4(value), Ease::Linear, true});
}

void Curve::add(const Key& key) {
    if (std::isfinite(key.time)) _keys.insert(std::ranges::upper_bound(_keys, key.time, {}, &Key::time), key);
}

Vec4 Curve::at(float time, Vec4 whenEmpty) const {
    if (empty()) return whenEmpty;
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    if (next == _keys.begin()) return next->value;
    const Key& key = next[-1];
    if (next == _keys.end() || key.holds) return key.value;
    return glm::mix(key.value, next->value, eased(key.ease, (time - key.time) / (next->time - key.time)));
}

}  // namespace cb
